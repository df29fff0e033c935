// One SAGRES export run ("Gerar Arquivos"), without a window: the checks in order with their
// messages and questions through the Prompter, the run state computed once, January's reset of
// the reference of sending, the files written in sequence by their registered writers, the
// end-of-run messages and the journal lock. The desktop and the command line run this code.
// Every query of a run reads one snapshot taken when it starts; its own changes (DT_INSERIR,
// CLASSPI, TRAVADIARIO) go in short transactions of their own, each waiting a bounded time for
// another user's lock. The files reach the remittance folder as one set when the run ends.
#pragma once

#include "core/Prompter.h"
#include "core/config/Configuracao.h"
#include "core/db/Database.h"
#include "sagres/ExportacaoEstado.h"
#include "sagres/ListaStatus.h"
#include "sagres/LogErros.h"
#include "sagres/TabelasTCE.h"
#include "sagres/Verificacoes.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>
#include <stdexcept>

namespace tcepe::sagres {

// The controls a stopping check gives the focus to.
enum class CampoExportacao { Nenhum, Mes, Empresa, Unidade, Pasta };

// What the run asks of the window around it; every call has a default that does nothing.
class ObservadorExportacao {
public:
    virtual ~ObservadorExportacao() = default;
    // The check or step about to run (1 to 36): a question is answered knowing its step.
    virtual void etapa(int /*numero*/) {}
    // Let the interface process pending input (a click on "Cancelar").
    virtual void processaEventos() {}
    // Writing starts (step 28): error pane closed, "Imprimir Erros" hidden and disabled,
    // "Gerar Arquivos" disabled.
    virtual void inicioEscrita() {}
    // A file of the sequence has no writer yet: skipped.
    virtual void arquivoSemEscritor(int /*numero*/) {}
    // January's instructions: the picture window after its message.
    virtual void mostraFiguraContaCaixa() {}
};

// How a run ended.
enum class FimExportacao {
    Interrompida,  // a check or an answer ended it before writing; nothing written
    Cancelada,     // the user's "Cancelar"
    Sucesso,       // files written without data errors (the journal locked)
    ComErros,      // files written, data errors in the log
    NadaExportado, // no writer found rows
};

struct ResultadoExportacao {
    FimExportacao fim = FimExportacao::Interrompida;
    int etapa = 0;                                    // the step that ended an interrupted run
    CampoExportacao foco = CampoExportacao::Nenhum;   // where the window puts the focus
    std::optional<EstadoExecucao> estado;             // the run state, once computed
    QList<int> semEscritor;                           // files of the sequence skipped: no writer yet
    std::optional<QDate> travaDiario;                 // the journal lock set by this run
};

// Another user holds a row the run must change, longer than a lock wait may last.
class ErroRegistroEmUso : public std::runtime_error {
public:
    explicit ErroRegistroEmUso(const QString &m) : std::runtime_error(m.toStdString()), mensagem(m) {}
    QString mensagem;
};

// The window's texts that the run shares.
QString mensagemTipoNaoDefinido(); // the entity's TIPO is blank
QString tituloLancamentoInterrompido();
QString mensagemUnidadeSemCodigo(); // the chosen entity has no court unit code
QString mensagemEntidadesObrigadas(); // after the entity search: who sends its own remittance

class Exportacao {
public:
    struct Ambiente {
        db::Connection &conexao;
        const config::Configuracao &configuracao;
        Prompter &prompter;
        Progress &progresso;
        LogErros &log;
        ListaStatus &status;
        ImpressoraListas &listas;
        ObservadorExportacao &observador;
        // Seconds a change of the host's data waits for another user's lock.
        int esperaBloqueio = db::kDefaultLockTimeout;
    };

    explicit Exportacao(Ambiente ambiente) : a_(ambiente) {}

    // Runs steps 1 to 35 for the choices. Database and file-system failures propagate (files
    // written before stay); the user's cancellation and every stopping check are results.
    ResultadoExportacao executa(const EscolhasExportacao &escolhas);

private:
    struct Verificacao;
    struct Parada {
        int etapa;
        CampoExportacao foco = CampoExportacao::Nenhum;
        bool cancelada = false; // the user's "Cancelar", heard between two checks
    };
    using Passo = std::optional<Parada> (Exportacao::*)(Verificacao &);
    struct Etapa {
        int numero;
        Passo passo;
        const char *oQue;               // what it checks, for the file label (UTF-8)
        bool somenteFinalAnual = false; // reference 13 only
    };
    static const Etapa kEtapas[];

    std::optional<Parada> verifica(Verificacao &v);
    void escreve(db::Transaction &leitura, EstadoExecucao &estado, ResultadoExportacao &resultado);
    void finaliza(const EstadoExecucao &estado, bool errosEncontrados, bool exportou, ResultadoExportacao &resultado);
    // A list check: the warning, the list, then "interrupt?"; Yes stops at the step.
    std::optional<Parada> verificaLista(Verificacao &v, int etapa, TipoLista tipo, db::Rows linhas,
                                        const QString &aviso, const QString &pergunta);
    // A change of the host's data in its own transaction; another user's lock held longer than
    // the wait allows becomes ErroRegistroEmUso naming `oQue`.
    template <typename F> void gravaNoBanco(const QString &oQue, const QString &consequencia, F &&alteracao);

    std::optional<Parada> exercicio(Verificacao &v);
    std::optional<Parada> mesEscolhido(Verificacao &v);
    std::optional<Parada> exercicioValido(Verificacao &v);
    std::optional<Parada> entidadeInformada(Verificacao &v);
    std::optional<Parada> referenciaEEntidade(Verificacao &v);
    std::optional<Parada> finalAnualSoPrefeitura(Verificacao &v);
    std::optional<Parada> finalAnualEncerrado(Verificacao &v);
    std::optional<Parada> pasta(Verificacao &v);
    std::optional<Parada> lembraEscolhas(Verificacao &v);
    std::optional<Parada> tabelasTCE(Verificacao &v);
    std::optional<Parada> unidadesDosRestos(Verificacao &v);
    std::optional<Parada> cadastrosPreenchidos(Verificacao &v);
    std::optional<Parada> ordensSemRateio(Verificacao &v);
    std::optional<Parada> rateioDiferente(Verificacao &v);
    std::optional<Parada> filtroEntidades(Verificacao &v);
    std::optional<Parada> formatoEmpenho(Verificacao &v);
    std::optional<Parada> chequesPorOrdem(Verificacao &v);
    std::optional<Parada> lancamentosDeRotina(Verificacao &v);
    std::optional<Parada> ultimoLancamento(Verificacao &v);
    std::optional<Parada> entidadesSemCodigo(Verificacao &v);
    std::optional<Parada> ordenadoresSemUnidade(Verificacao &v);
    std::optional<Parada> maisDeUmOrdenador(Verificacao &v);
    std::optional<Parada> restosDoExercicio(Verificacao &v);
    std::optional<Parada> totaisDoDiario(Verificacao &v);
    std::optional<Parada> balancetesMensais(Verificacao &v);
    std::optional<Parada> contasDuplicadas(Verificacao &v);

    Ambiente a_;
    std::optional<TabelasTCE> tabelas_; // the court's lists loaded for the run (step 10)
};

} // namespace tcepe::sagres
