// The export run without windows (tcepe-cli export): the options read from the command line,
// every message printed as "[title] text", questions answered by --yes, --no or --answer N=...
// (a question that no flag answers stops the run), the lists printed as text, and the status
// list printed at the end. The run itself is the desktop's (Exportacao).
#pragma once

#include "core/config/Configuracao.h"
#include "core/db/Database.h"
#include "sagres/Exportacao.h"

#include <QStringList>
#include <QTextStream>

#include <map>
#include <optional>
#include <variant>

namespace tcepe::sagres {

// Exit codes of the command line.
enum SaidaExportacao { SaidaSucesso = 0, SaidaComErros = 1, SaidaNadaExportado = 2, SaidaInterrompida = 3, SaidaFalha = 4 };

struct OpcoesExportacao {
    int referencia = 0;
    QString empresa;
    QString pasta;
    std::optional<QString> unidade;
    std::optional<bool> inicial; // --initial / --no-initial: chINICIAL ("Não Exportar Arquivos Iniciais")
    std::optional<bool> elenco;  // --elenco / --no-elenco: chElenco
    bool somenteEntidade = false; // --only-entity: rzChEmpresa
    std::optional<bool> resposta; // --yes / --no: every question
    std::map<int, bool> respostas; // --answer N=yes|no: the question of step N
};

// The command's usage line (after "tcepe-cli ").
QString usoExportacao();

// The options after "export" (--home is the program's). A text for the user when they can't be used.
std::variant<OpcoesExportacao, QString> leOpcoesExportacao(const QStringList &args);

// Prompter of the command line: "[title] text" on `erros`; answers from the options; a question
// that nothing answers throws PerguntaSemResposta after it is printed.
class PrompterLinhaComando : public Prompter, public ObservadorExportacao {
public:
    PrompterLinhaComando(QTextStream &erros, std::optional<bool> padrao, std::map<int, bool> respostas)
        : erros_(erros), padrao_(padrao), respostas_(std::move(respostas)) {}

    void message(const QString &title, const QString &text, Icon icon) override;
    bool question(const QString &title, const QString &text) override;
    // The payment-allocation dialog: yes is "&Já efetuei!", no "&Vou efetuar!".
    int choice(const QString &title, const QString &text, const QStringList &buttons, Icon icon) override;
    void etapa(int numero) override { etapa_ = numero; }

    static QString linha(const QString &title, const QString &text);

private:
    std::optional<bool> resposta() const;
    QTextStream &erros_;
    std::optional<bool> padrao_;
    std::map<int, bool> respostas_;
    int etapa_ = 0;
};

struct PerguntaSemResposta {
    int etapa;
};

// Runs the export for the options on an open session; returns the exit code. Database and file
// failures propagate (the caller reports them, exit code 4).
int executaExportacaoLinhaComando(const OpcoesExportacao &opcoes, db::Connection &conexao,
                                  const config::Configuracao &configuracao, QTextStream &saida, QTextStream &erros);

} // namespace tcepe::sagres
