// The annex menu's list and its run rules, without a window: which report each row runs, which
// need a month, how the chosen month or typed period becomes the report's period and its Tag
// (the month, or the bimester for Annex III), and what is refused with which message.
#pragma once

#include "reports/engine/Parametros.h"

#include <QDate>
#include <QHash>
#include <QString>

#include <vector>

namespace tcepe::reports {

enum class ModoAnexo { Nenhum, Direto, Dialogo };

struct ItemMenuAnexos {
    QString anexo;         // column "ANEXOS"
    QString demonstrativo; // column "DEMONSTRATIVO"
    QString janela;        // the report's window; empty for the rows "..."
    bool exigeMes = false;
    bool recebePeriodo = false;
    ModoAnexo modo = ModoAnexo::Nenhum;
    QString relatorio;     // the report it runs, by its registered name (tcepe-cli report NAME)
};

// The 26 rows, in list order.
const std::vector<ItemMenuAnexos> &itensMenuAnexos();
inline constexpr int kLinhaAnexoIII = 2;

struct EscolhaMenuAnexos {
    int mes = 0;  // 0: none; 1..12
    QDate inicio; // the typed period (invalid: empty)
    QDate fim;
    int ano = 0;  // MEXER
    int linha = 0;
};

struct ExecucaoMenuAnexos {
    enum class Resultado { Executa, Recusa, Nada };
    enum class Foco { Nenhum, DataInicial, DataFinal, Mes };
    Resultado resultado = Resultado::Nada;
    QString mensagem;
    Foco foco = Foco::Nenhum;
    Periodo periodo; // Executa: DTAINICIO and DTAFIM
    int tag = 0;     // the month 0..12, or the bimester 1..6 for Annex III
    // The dates the menu's edits show after the choice (a month fills them).
    QDate inicioMostrado, fimMostrado;
};

ExecucaoMenuAnexos regrasMenuAnexos(const EscolhaMenuAnexos &escolha);

// The options a direct row passes to its registered report, as tcepe-cli report takes them: the
// chosen month, or the typed period (Annex III: the bimester of the month), and the link filter's
// group and code when not blank.
QHash<QString, QString> opcoesDoMenu(const EscolhaMenuAnexos &escolha, const ExecucaoMenuAnexos &execucao,
                                     const QString &grupoVinculo, const QString &codigoVinculo);

inline const QString kEspecifiquePeriodo = QStringLiteral("Especifique um Periodo ou Escolha o Mês de Referência!");
inline const QString kExigeMes = QStringLiteral("É Necessário Escolher o Mês de Referência para Esse Relatório!");

} // namespace tcepe::reports
