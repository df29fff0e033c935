// The run state of a SAGRES export: what the user chose, the reference period (January's two
// starts), the entity filter built from validated entity numbers, and the state that the run
// computes once at its start and hands to every writer read-only.
#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace tcepe::sagres {

// The reference period of the month box, and the options the month change sets.
struct PeriodoReferencia {
    int referencia = 0; // 1 to 12, 13 for "13 - Final Anual"
    QDate DtIni;        // 2 January for January; the first day otherwise; 31 December for 13
    QDate DtFim;
    QDate inicio;       // the first day the queries use (sDtIni as a date)
    QString sDtIni;     // 'dd.mm.yyyy', quotes included, as the messages show it
    QString sDtFim;
    bool chINICIAL = true; // "Não Exportar Arquivos Iniciais"
    bool chElenco = false; // "Exportar Elenco Contábil"
};

// The period of a reference in the exercise year. Throws std::invalid_argument for a
// reference outside 1 to 13.
PeriodoReferencia periodoDaReferencia(int referencia, int ano);

// The month box's text of a reference: "01 - Janeiro" ... "12 - Dezembro", "13 - Final Anual".
QString textoDaReferencia(int referencia);

// A number the user typed (entity, unit): digits only, blanks around allowed, within INTEGER.
std::optional<int> numeroDigitado(const QString &texto);

// The entities of the run. The SQL text holds only these validated integers.
struct FiltroEmpresa {
    QList<int> empresas;
    bool incluiSemEmpresa = false; // rows without an entity count too

    // "(1,2,3)"
    QString FILTRO_EMPRESA_IN() const;
    // " AND (TABEMPRESA.EMPRESA IN (1,2,3) OR TABEMPRESA.EMPRESA IS NULL) ", or without the
    // IS NULL part for a single entity.
    QString FILTRO_EMPRESA() const;
    // FILTRO_EMPRESA with the table name TABEMPRESA replaced by a query's alias ("D" gives
    // " AND (D.EMPRESA IN (1)) ").
    QString para(const QString &alias) const;
};

// A folder text as typed ("C:\\REMESSA\\", "/srv/remessa/", "REMESSA\\" on Linux) as a path of
// this system: the final separator, either kind, removed; on Linux no "\\" ever becomes part of
// a file name.
QString diretorioDaPasta(const QString &pasta);

// What the user chose in the export window or on the command line, as typed.
struct EscolhasExportacao {
    int referencia = 0;     // 1 to 13; 0 when no month is chosen
    bool separador = false; // the separator line of the month box is chosen
    QString empresa;        // the entity box
    QString unidade;        // the unit box (the court's unit code)
    QString pasta;          // the folder box, ending with its separator
    bool chINICIAL = true;
    bool chElenco = false;
    bool rzChEmpresa = false; // "Exportar Somente Dados da Prefeitura"
};

// The state of one run, computed once when the checks have passed; writers read it and never
// change it, so a second run with the same choices writes the same files.
struct EstadoExecucao {
    QString ANO; // exercise year, 4 digits (CADCLI.MEXER, re-read at each run)
    int ano = 0;
    PeriodoReferencia periodo;
    QString zeros = QStringLiteral("000000");
    QString PREFIXO;
    QString pasta; // the folder text as typed
    QString TipoNEMPG = QStringLiteral("P");
    int empresa = 0;  // the chosen entity
    QString unidade;  // the unit code as typed (digits), `edUnidade`
    int codigoUnidade = 0;
    FiltroEmpresa filtro;
    bool chINICIAL = true;
    bool chElenco = false;
    bool rzChEmpresa = false;

    int referencia() const { return periodo.referencia; }
    bool janeiro() const { return periodo.referencia == 1; }
    // The export folder as a path of this system: the text as typed without its final
    // separator, "\" or "/".
    QString diretorio() const { return diretorioDaPasta(pasta); }
    // The full path of one of the run's files in the export folder.
    QString caminhoFinal(const QString &nomeArquivo) const;
    QString FILTRO_EMPRESA() const { return filtro.FILTRO_EMPRESA(); }
    QString FILTRO_EMPRESA_IN() const { return filtro.FILTRO_EMPRESA_IN(); }
    // Register files send the items inserted in the period (DT_INSERIR), except in January,
    // when every item counts as new.
    bool filtraInsercao() const { return !janeiro(); }
};

} // namespace tcepe::sagres
