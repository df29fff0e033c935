// The common writer pattern of the SAGRES files, as one piece of code: a writer states only its
// layout, its query, its checks and its row-to-fields mapping; escreveArquivo() does the rest
// (status "2" then the final status, temporary file renamed when whole, progress per row,
// ARQUIVOEXPORTAR, cancel honoured at the end of the file).
#pragma once

#include "core/Prompter.h"
#include "core/db/Database.h"
#include "sagres/Layout.h"
#include "sagres/ListaStatus.h"
#include "sagres/LogErros.h"
#include "sagres/Registro.h"

#include <QDate>
#include <QList>
#include <QString>

namespace tcepe::sagres {

class TabelasTCE;

// The part of the export run's state (the export window's fields) that writers read and set.
struct EstadoExportacao {
    EstadoExportacao(db::Connection &conexao_, Progress &progresso_, LogErros &log_, ListaStatus &status_)
        : conexao(conexao_), progresso(progresso_), log(log_), status(status_) {}

    db::Connection &conexao;
    Progress &progresso;
    LogErros &log;
    ListaStatus &status;
    const TabelasTCE *tabelas = nullptr; // the court's lists loaded for the run

    QString ANO;                            // exercise year, 4 digits
    QDate DtIni, DtFim;                     // the reference period
    QString pasta;                          // export folder text as typed, ending with its separator
    QString PREFIXO;                        // run prefix of the file names
    QString TipoNEMPG = QStringLiteral("P"); // the host's commitment-number format
    bool ARQUIVOEXPORTAR = false;           // some writer found rows
    int arquivosGerados = 0;                // the run's progress bar: files done
    int totalArquivos = 0;                  // and their number

    // Folder + prefix: each writer appends its file name.
    QString CaminhoTXT() const { return pasta + PREFIXO; }
};

// The run prefix: the unit code zero-filled to 6 (a longer code stays whole), the reference
// ("01" to "12", or "13" for the annual closing) and the year. Throws std::invalid_argument for
// a reference outside 1 to 13.
QString prefixoDosArquivos(const QString &unidade, int referencia, const QString &ano);

// The layout of a remittance file by its number, for a writer's layout(). Throws ErroLayout when
// no file has that number.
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
    bool comErros() const { return comErros_; }

private:
    LogErros &log_;
    int seq_;
    bool comErros_ = false;
};

class Escritor {
public:
    virtual ~Escritor() = default;

    // The file's record layout (number, file name, title, line end, fields); usually
    // `return layoutDoArquivo(14);`.
    virtual const FileLayout &layout() const = 0;
    // SEQ of the file's problems; the file number unless the file says otherwise.
    virtual int seq() const { return layout().number; }
    // Skipped by an option of the run: written empty, status "3", no query run.
    virtual bool ignorado(const EstadoExportacao &) const { return false; }
    virtual Consulta consulta(const EstadoExportacao &estado) const = 0;
    // The rows to write; by default the result of consulta() on the run's connection.
    virtual db::Rows linhas(EstadoExportacao &estado) const;
    // The checks of one row, each problem through `validacao.ESCREVE_ERRO`. False leaves the row
    // out of the file; by default every row is written.
    virtual bool valida(const db::Row &linha, const EstadoExportacao &estado, Validacao &validacao) const;
    // One value per field of the layout, in order (frame constants may be left empty).
    virtual QList<Campo> campos(const db::Row &linha, const EstadoExportacao &estado) const = 0;
};

// Writes one file by the common pattern and returns its final status ("1", "0" or "3"):
// status "2"; an existing file of that name deleted; the title shown; the rows fetched (none,
// or the file skipped: "3"); ARQUIVOEXPORTAR set when there are rows; per row the checks, the
// line and the file's progress; the whole file renamed into place; the run's progress advanced;
// the final status; then, when the user asked to cancel, tcepe::Cancelled is thrown.
// Any failure (database, layout, disk) propagates and leaves no file under the real name (the
// status line keeps "2"). Throws ErroArquivo when the file can't be deleted, created or written.
QString escreveArquivo(EstadoExportacao &estado, const Escritor &escritor);

} // namespace tcepe::sagres
