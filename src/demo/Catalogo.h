// The fixed shape of the sample municipality: entities, budget units, programmes and actions,
// funding sources, revenue natures, the court-ready chart of accounts, and the lines of
// expenditure and revenue whose volume the scale multiplies. Pure data, no database.
#pragma once

#include <QString>

#include <vector>

namespace tcepe::demo {

struct EntidadeCat {
    int empresa;
    QString nome, tipo;
    int codaudesp;
};

struct UnidadeCat {
    QString codlo, nome, poder, orgao, unidade;
    int empresa;
};

struct ProgramaCat {
    QString programa, nome, objetivo;
};

struct AcaoCat {
    QString projativ, nome;
    QString tipo; // "1" project, "2" activity, "4" special operation
    QString programa, funcao, subfuncao;
};

struct FonteCat {
    QString grupo, codigo, nome, tce;
};

// The host keeps a funding source as a 3-character group and a 3-character code, so that
// VINGRUPO||VINCODIGO is the 6-character code the remittance carries. The catalogue names them
// short ("1", "03"); these give the host's columns.
inline QString vinculoGrupo(const QString &grupo)
{
    return grupo.rightJustified(3, u'0');
}
inline QString vinculoCodigo(const QString &codigo)
{
    return codigo.rightJustified(3, u'0');
}

// How the commitments of a line come about.
enum class Padrao {
    Folha,       // monthly estimated payroll, withholdings at payment
    FolhaTemp,   // payroll of temporary contracts (no own-scheme contribution)
    Patronal,    // monthly employer contribution paid to the pension fund
    Beneficio,   // monthly pensions paid by the fund
    Contrato,    // one global commitment a year, monthly parcels
    Divida,      // global commitment of a funded debt's principal, paid monthly
    Juros,       // global commitment of the debt's interest
    Compra,      // ordinary purchases from firms
    Servico,     // ordinary services from firms (ISS withheld on some)
    ServicoPF,   // services of persons
    Diaria,      // daily allowances of servants
    Obra,        // works: measurements paid monthly, some reinforced
    Equipamento, // equipment purchases
    Subvencao,   // grants to non-profit associations
};

struct LinhaDespesaCat {
    int empresa;
    QString codlo, projativ, natureza, fonte; // natureza "3.3.90.30", fonte "00" (group "1")
    Padrao padrao;
    double anual;     // reais at scale 1
    int quantidade;   // commitments a year at scale 1 (ordinary lines)
    QString ramo;     // suppliers' trade
    QString desdobros; // "16,22" breakdowns used
    QString objeto;   // what the commitment buys, for its history
    bool especial = false; // appropriation opened by a special credit (initial 0)
    int divida = 0;   // funded debt paid by the line (1, 2)
};

// How a revenue arrives during the year.
enum class Ritmo {
    Decendial, // three times a month (federal shares)
    Semanal,   // every week (state shares, FUNDEB)
    Mensal,    // once a month
    Diario,    // many small collections (own taxes), count grows with the scale
    Sazonal,   // own tax paid mostly from March to June (IPTU)
    Unico,     // a few large transfers (agreements)
    Derivada,  // produced by other events (withholdings, contributions, interest)
};

struct LinhaReceitaCat {
    int empresa;
    QString codre;      // "1721.01.02.00"
    QString fontes;     // "00:60,02:15,01:25" split among items of the same nature
    Ritmo ritmo;
    double anual;       // reais at scale 1
    bool deducaoFundeb; // 20% deducted for FUNDEB from the education share
    QString conta;      // which account kind receives it: "BB", "CEF", "CAIXA"
    QString tipo;       // RECDIS.TIPO
};

struct NaturezaReceitaCat {
    QString codre, nome; // the court's code is the first ten characters ("1721.01.02")
};

struct ContaContabilCat {
    QString balco, titulo, dc, isf;
    int corrente; // current-account kind of PE (0 none)
};

// A programme the city hall sets up during the main exercise: in month `mes` it registers a
// budget unit, a programme, an action and a funding-source link, opens a bank account for the
// source and an appropriation of nature `natureza` by special credit (no initial amount).
struct NovidadeCat {
    int mes;
    UnidadeCat unidade;
    ProgramaCat programa;
    AcaoCat acao;
    FonteCat fonte;
    QString natureza;
};

const std::vector<EntidadeCat> &entidades();
const std::vector<UnidadeCat> &unidades();
const std::vector<ProgramaCat> &programas();
const std::vector<AcaoCat> &acoes();
const std::vector<FonteCat> &fontes();
const std::vector<LinhaDespesaCat> &linhasDespesa();
const std::vector<LinhaReceitaCat> &linhasReceita();
// One programme set up in each month from February to December of the main exercise.
const std::vector<NovidadeCat> &novidades();
// Every revenue nature, leaves and their levels, with names.
const std::vector<NaturezaReceitaCat> &naturezasReceita();
// Analytic accounts of the court-ready chart.
const std::vector<ContaContabilCat> &contasContabeis();
// Name of a synthetic account of the chart (a prefix padded with zeros).
QString tituloSintetica(const QString &balco);

// Look-ups over the fixed shape and the programmes set up during the year.
const AcaoCat &acao(const QString &projativ);
const UnidadeCat &unidade(const QString &codlo);
const FonteCat &fonte(const QString &codigo);
const EntidadeCat &entidade(int empresa);

} // namespace tcepe::demo
