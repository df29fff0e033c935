// The common writer pattern of the SAGRES files, as one piece of code: a writer states its file
// number, its query, its checks and the values it computes for each record; escreveArquivo()
// does the rest (status "2" then the final status, the file checked to its last byte, progress
// per row, ARQUIVOEXPORTAR, cancel honoured at the end of the file). Writers read the run's
// state, which they can't change, and use the writing context's services.
#pragma once

#include "core/Prompter.h"
#include "core/db/Database.h"
#include "sagres/ExportacaoEstado.h"
#include "sagres/Layout.h"
#include "sagres/ListaStatus.h"
#include "sagres/LogErros.h"
#include "sagres/Registro.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace tcepe::sagres {

class TabelasTCE;

// The services a writer uses while it writes: the run's snapshot (every query of a run reads
// it), the error log, the progress bars and the status list; and what the run counts as files
// go by. Files are written into `pastaTrabalho` and reach the export folder when the run ends.
// The snapshot is taken before the run's own changes (January's DT_INSERIR, a missing CLASSPI
// set to '1'): a writer that reads such a column applies the same rule in its query.
struct ContextoEscrita {
    ContextoEscrita(db::Transaction &leitura_, Progress &progresso_, LogErros &log_, ListaStatus &status_)
        : leitura(leitura_), progresso(progresso_), log(log_), status(status_) {}

    db::Transaction &leitura;
    Progress &progresso;
    LogErros &log;
    ListaStatus &status;
    const TabelasTCE *tabelas = nullptr; // the court's lists loaded for the run
    QString pastaTrabalho;               // where this run's files are written (absolute)
    // The run's connection and lock wait, for a writer that also stores rows in the host
    // (SAGRES_FORNECEDOR) in a short transaction of its own.
    db::Connection *conexao = nullptr;
    int esperaBloqueio = db::kDefaultLockTimeout;

    bool ARQUIVOEXPORTAR = false; // some writer found rows
    int arquivosGerados = 0;      // the run's progress bar: files done
    int totalArquivos = 0;        // and their number

    // File 27 hands file 28 the payments it wrote: each carried-over commitment's (PKEMP)
    // first payment of the month, the lowest ID.
    QHash<qint64, qint64> primeiroPagamentoRestos;

    // The installation's PCASP reference database (TCE_PCASP.FDB), as db::Connection::open takes
    // it; empty where there is none (the client's state then keeps its own chart).
    QString basePCASP;

    // A writer's own rows in the host (a bookkeeping table such as VUZUD_SALDO_CC): `alteracao`
    // runs in a read-write transaction of its own on `conexao`, with the run's bounded lock wait.
    // Another user's lock held too long throws ErroRegistroEmUso naming `oQue`; any failure
    // rolls the transaction back. Needs `conexao`.
    using Alteracao = std::function<void(db::Transaction &)>;
    void gravaNoBanco(const QString &oQue, const Alteracao &alteracao);

    // What writers stored in the host waits, uncommitted, until the whole remittance is written:
    // a run that fails or is cancelled leaves those tables as they were (the transactions roll
    // back when the context goes). `oQue` names the table for a failure's message.
    struct GravacaoPendente {
        QString oQue;
        std::unique_ptr<db::Transaction> transacao;
    };
    std::vector<GravacaoPendente> gravacoesPendentes;
    // Commits them, in the order they were made; the run calls it once every file is written.
    // A failure throws ErroComContexto ("ao gravar " + oQue).
    void confirmaGravacoes();
};

// The run prefix: the unit code zero-filled to 6 (a longer code stays whole), the reference
// ("01" to "12", or "13" for the annual closing) and the year. Throws std::invalid_argument for
// a reference outside 1 to 13.
QString prefixoDosArquivos(const QString &unidade, int referencia, const QString &ano);

// The layout of a remittance file by its number. Throws ErroLayout when no file has that number.
const FileLayout &layoutDoArquivo(int numero);

// A writer's query: SQL from the program's constants, every value a bound parameter.
struct Consulta {
    QString sql;
    db::Params parametros;
};

// The problems of one file: ESCREVE_ERRO with the file's SEQ; any problem makes the file's
// status "0" (even one the log merges with an earlier report).
class Validacao {
public:
    Validacao(LogErros &log, int seq) : log_(log), seq_(seq) {}
    void ESCREVE_ERRO(const QString &tipo, const QString &solucao, const QString &erro, const QString &id);
    // A problem reported under another file's SEQ (the appropriation's function check).
    void ESCREVE_ERRO(int seq, const QString &tipo, const QString &solucao, const QString &erro, const QString &id);
    bool comErros() const { return comErros_; }

private:
    LogErros &log_;
    int seq_;
    bool comErros_ = false;
};

class Escritor {
public:
    explicit Escritor(const EstadoExecucao &estado) : estado_(estado) {}
    virtual ~Escritor() = default;

    // The file's number; its layout (name, title, line end, fields) follows from it.
    virtual int numero() const = 0;
    // The number's layout; only a writer of a file outside the record tables (a test's) gives
    // its own.
    virtual const FileLayout &layout() const { return layoutDoArquivo(numero()); }
    // SEQ of the file's problems; the file number unless the file says otherwise.
    virtual int seq() const { return numero(); }
    // Skipped by an option of the run: written empty, status "3", no query run.
    virtual bool ignorado() const { return false; }
    // The status of a file that has no rows: "3", nothing found, unless the file is written
    // empty on purpose in some months.
    virtual QString statusSemLinhas() const { return QStringLiteral("3"); }
    virtual Consulta consulta() const = 0;
    // The rows to write; by default the result of consulta() in the run's snapshot. A writer
    // that needs more (a list for its checks) loads it here, once.
    virtual db::Rows linhas(ContextoEscrita &contexto);
    // The checks of one row, each problem through `validacao.ESCREVE_ERRO`. False leaves the row
    // out of the file; by default every row is written.
    virtual bool valida(const db::Row &linha, ContextoEscrita &contexto, Validacao &validacao);
    // The values the writer computes, one per field of the layout that is not a constant, in
    // order: the line assembler fills the frame and the other constants itself.
    virtual QList<Campo> campos(const db::Row &linha) const = 0;
    // After the last row of a file that had rows: checks that report once for the whole file.
    virtual void termina(ContextoEscrita &contexto, Validacao &validacao);

protected:
    const EstadoExecucao &estado_;
};

// Where a file of the run is written: the working folder + run prefix + file name.
QString caminhoDeTrabalho(const ContextoEscrita &contexto, const EstadoExecucao &estado, const FileLayout &layout);

// Writes one file by the common pattern and returns its final status ("1", "0" or "3"):
// status "2"; the title shown; the rows fetched (none, or the file skipped: "3");
// ARQUIVOEXPORTAR set when there are rows; per row the checks, the line and the file's progress;
// the file checked to its last byte; the run's progress advanced; the final status; then, when
// the user asked to cancel, tcepe::Cancelled is thrown. Any other failure (database, layout,
// disk) propagates as ErroComContexto naming the file ("ao gerar Empenhos.txt") and leaves no
// file of that name in the working folder (the status line keeps "2").
QString escreveArquivo(const EstadoExecucao &estado, ContextoEscrita &contexto, Escritor &escritor);

} // namespace tcepe::sagres
