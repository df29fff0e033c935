// Queries of the adjustment lists, with every typed text bound.
#include "utilities/AjusteEnvio.h"

namespace tcepe::utilities {

namespace {

// Both supplier queries share this selection and this order, so the plain list and the filtered
// list have the same columns.
const QString kSelecaoFornecedores = QStringLiteral("SELECT REF, CPFCNPJ, NOME, CIDADE FROM SAGRES_FORNECEDOR");
const QString kOrdemFornecedores = QStringLiteral(" ORDER BY REF, NOME");

} // namespace

ConsultaLista consultaFornecedores()
{
    return {kSelecaoFornecedores + kOrdemFornecedores, {}};
}

ConsultaLista consultaFornecedoresFiltrados(const QString &nome, const QString &cpfcnpj)
{
    // The filtered list always drops suppliers with no REF, even when both texts are blank.
    ConsultaLista c{kSelecaoFornecedores + QStringLiteral(" WHERE REF IS NOT NULL"), {}};
    // POSITION compares as the column's binary collation: case as typed, no pattern characters.
    if (!cpfcnpj.trimmed().isEmpty()) {
        // The document number is tested before the name so the parameters follow the placeholder
        // order. The two tests are joined by AND.
        c.sql += QStringLiteral(" AND POSITION(CAST(? AS VARCHAR(80)) IN CPFCNPJ) > 0");
        c.params.push_back(cpfcnpj.trimmed());
    }
    if (!nome.trimmed().isEmpty()) {
        c.sql += QStringLiteral(" AND POSITION(CAST(? AS VARCHAR(80)) IN NOME) > 0");
        c.params.push_back(nome.trimmed());
    }
    c.sql += kOrdemFornecedores;
    return c;
}

void preparaFornecedores(ModeloTabela &modelo)
{
    // Key CPFCNPJ; the last list names the columns left unwritten, here CIDADE and in
    // preparaContas every column except DT_INSERIR.
    modelo.setAtualizacao(QStringLiteral("SAGRES_FORNECEDOR"), {QStringLiteral("CPFCNPJ")}, {QStringLiteral("CIDADE")});
}

ConsultaLista consultaContas(std::optional<int> empresa)
{
    const QString selecao = QStringLiteral("SELECT D.DT_INSERIR, D.CONTA, D.BANCO, D.AGENCIA, D.RECUR, D.BALCO, D.EMPRESA, "
                                           "E.NOME FROM DESCON D LEFT JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA");
    const QString ordem = QStringLiteral(" ORDER BY D.CONTA");
    // An empty optional, 0 or a negative entity lists every account; for example, 3 adds WHERE
    // D.EMPRESA = ? bound to 3.
    if (empresa && *empresa > 0)
        return {selecao + QStringLiteral(" WHERE D.EMPRESA = ?") + ordem, db::Params{db::Value(*empresa)}};
    return {selecao + ordem, {}};
}

void preparaContas(ModeloTabela &modelo)
{
    modelo.setAtualizacao(QStringLiteral("DESCON"), {QStringLiteral("CONTA")},
                          {QStringLiteral("CONTA"), QStringLiteral("BANCO"), QStringLiteral("AGENCIA"), QStringLiteral("RECUR"),
                           QStringLiteral("BALCO"), QStringLiteral("EMPRESA"), QStringLiteral("NOME")});
    const std::pair<const char *, const char *> titulos[] = {{"DT_INSERIR", "DATA"}, {"CONTA", "CONTA"}, {"BANCO", "BC"},
                                                             {"AGENCIA", "AG"},      {"RECUR", "TITULO"}, {"BALCO", "PLANO"},
                                                             {"EMPRESA", "EP"},      {"NOME", "ENTIDADE"}};
    for (const auto &[coluna, titulo] : titulos)
        modelo.setTitulo(QString::fromLatin1(coluna), QString::fromLatin1(titulo));
}

// Each row is set one by one, so every change stays cached until saved; an empty list changes
// nothing.
void alteraTodas(ModeloTabela &modelo, const QString &coluna, const db::Value &valor)
{
    for (int i = 0; i < modelo.rowCount(); ++i)
        modelo.setValor(i, coluna, valor);
}

} // namespace tcepe::utilities
