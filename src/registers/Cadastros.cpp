// The registers' queries and searches.
#include "Cadastros.h"

#include "core/Erros.h"

#include <limits>

namespace tcepe::registers {

SqlCadastro sqlAgentes()
{
    SqlCadastro c;
    c.tabela = QStringLiteral("TCEPI_AGENTEPOLITICO");
    // The list has no text for kind "6" (OUTROS); the picker has one.
    c.lista = QStringLiteral(
        "SELECT CODIGO, CPF, NOME, CASE TIPO WHEN '1' THEN 'PREFEITO' WHEN '2' THEN 'VICE-PREFEITO' "
        "WHEN '3' THEN 'VEREADOR' WHEN '4' THEN 'VEREADOR-PRESIDENTE' WHEN '5' THEN 'SECRETARIO MUNICIPAL' END AS TIPO "
        "FROM TCEPI_AGENTEPOLITICO");
    // The single "?" is bound to the register's code.
    c.registro = QStringLiteral("SELECT CODIGO, CPF, RG, ORGAO, NOME, MUNICIPIO, UF, EMAIL, TIPO, DATA "
                                "FROM TCEPI_AGENTEPOLITICO WHERE CODIGO = ?");
    c.colunaCodigo = QStringLiteral("CODIGO");
    c.colunaNome = QStringLiteral("NOME");
    return c;
}

SqlCadastro sqlTecnicos()
{
    SqlCadastro c;
    c.tabela = QStringLiteral("TCEPI_RESPOSANVEL");
    // Only codes 1 and 2 get a text. Any other TIPO lists as NULL.
    c.lista = QStringLiteral("SELECT CODIGO, CPF, NOME, CASE TIPO WHEN '1' THEN 'CONTADOR' "
                             "WHEN '2' THEN 'TÉCNICO DE CONTABILIDADE' END AS TIPO FROM TCEPI_RESPOSANVEL");
    c.registro = QStringLiteral("SELECT CODIGO, CPF, CRC, NOME, TIPO, RAZAO, CNPJ, DDDFONE, FONE, CELULAR, EMAIL, "
                                "ENDERECO, NUMERO, COMPLEMENTO, BAIRRO, MUNICIPIO, ESTADO, CEP, ATIVO "
                                "FROM TCEPI_RESPOSANVEL WHERE CODIGO = ?");
    c.colunaCodigo = QStringLiteral("CODIGO");
    c.colunaNome = QStringLiteral("NOME");
    return c;
}

SqlCadastro sqlPeriodos(Periodo periodo)
{
    SqlCadastro c;
    // Gestor reads TCEPI_GESTOR, and every other value reads TCEPI_ORDENADOR.
    c.tabela = periodo == Periodo::Gestor ? QStringLiteral("TCEPI_GESTOR") : QStringLiteral("TCEPI_ORDENADOR");
    // The agent by an inner join: periods of a deleted agent are not listed. The unit by the
    // whole code, left joined: a unit missing from TABUNIDADE still shows its period.
    const QString de = QStringLiteral(" FROM ") + c.tabela
                       + QStringLiteral(" G INNER JOIN TCEPI_AGENTEPOLITICO A ON A.CODIGO = G.CODIGO_AG "
                                        "LEFT JOIN TABUNIDADE U ON U.CODLO = G.UNIDADE");
    const QString colunas = QStringLiteral("G.CODIGO, G.CODIGO_AG, A.CPF, A.NOME, G.UNIDADE, U.NOME AS NOME_UNIDADE, "
                                           "G.DTINI, G.DTFIM");
    // Only the list uses DISTINCT. The record query picks one period by its key.
    c.lista = QStringLiteral("SELECT DISTINCT ") + colunas + de;
    c.registro = QStringLiteral("SELECT ") + colunas + de + QStringLiteral(" WHERE G.CODIGO = ?");
    // Columns from the agent and unit joins are shown but never written back.
    c.somenteLeitura = {QStringLiteral("CPF"), QStringLiteral("NOME"), QStringLiteral("NOME_UNIDADE")};
    // Qualified because G and A both have a CODIGO column. It is used in ORDER BY and WHERE.
    c.colunaCodigo = QStringLiteral("G.CODIGO");
    c.colunaNome = QStringLiteral("A.NOME");
    return c;
}

Consulta listaOrdenada(const SqlCadastro &cadastro)
{
    // ordenadaPor is always "CODIGO", the name the list gives its code column, even where the
    // ORDER BY uses G.CODIGO.
    return {cadastro.lista + QStringLiteral(" ORDER BY ") + cadastro.colunaCodigo, {}, QStringLiteral("CODIGO")};
}

qint64 codigoDigitado(const QString &texto, const QString &onde)
{
    const QString t = texto.trimmed();
    // At most ten characters, so toLongLong can't overflow. "2147483648" passes here and fails the
    // INTEGER test below.
    bool soDigitos = !t.isEmpty() && t.size() <= 10;
    for (const QChar c : t)
        soDigitos = soDigitos && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    // -1 stands only for text that is not all digits, which is rejected on the next line.
    const qint64 n = soDigitos ? t.toLongLong() : -1;
    // Surrounding spaces are trimmed first, so " 12 " is accepted. A sign, an inner space or an
    // empty text throws.
    if (!soDigitos || n > std::numeric_limits<qint32>::max())
        throw ErroConversao(QStringLiteral("O Código informado em \"") + onde + QStringLiteral("\" (\"") + t
                            + QStringLiteral("\") não é um número.\rInforme somente os dígitos do Código."));
    return n;
}

Consulta pesquisaCadastro(const SqlCadastro &cadastro, BuscaCadastro busca, const QString &texto)
{
    Consulta c = listaOrdenada(cadastro);
    // A blank code search lists everything. A blank name search still goes through FiltroTexto.
    if (texto.trimmed().isEmpty() && busca == BuscaCadastro::Codigo)
        return c;
    QString onde;
    if (busca == BuscaCadastro::Codigo) {
        onde = cadastro.colunaCodigo + QStringLiteral(" = ?");
        // Non-digit text throws ErroConversao out of the search, naming the "Pesquisar" field.
        c.params.emplace_back(codigoDigitado(texto, QStringLiteral("Pesquisar")));
    } else {
        // Every part a "contains" test: the first part, before the added ";", is empty.
        const CondicaoSql nome = FiltroTexto(cadastro.colunaNome, QLatin1Char(';') + texto);
        onde = nome.sql;
        c.params = nome.valores;
    }
    // Rebuilt from lista rather than from c.sql, which already ends in ORDER BY.
    c.sql = cadastro.lista + QStringLiteral(" WHERE ") + onde + QStringLiteral(" ORDER BY ") + cadastro.colunaCodigo;
    return c;
}

const Opcoes &tiposAgente()
{
    // Built once on first use. Code "6" has no text in the list's CASE.
    static const Opcoes o{{QStringLiteral("PREFEITO"), QStringLiteral("1")},
                          {QStringLiteral("VICE-PREFEITO"), QStringLiteral("2")},
                          {QStringLiteral("VEREADOR"), QStringLiteral("3")},
                          {QStringLiteral("VEREADOR-PRESIDENTE"), QStringLiteral("4")},
                          {QStringLiteral("SECRETÁRIO MUNICIPAL"), QStringLiteral("5")},
                          {QStringLiteral("OUTROS"), QStringLiteral("6")}};
    return o;
}

const Opcoes &tiposTecnico()
{
    // Shown in mixed case, unlike the upper-case text in the list query.
    static const Opcoes o{{QStringLiteral("Contador"), QStringLiteral("1")},
                          {QStringLiteral("Técnico de Contabilidade"), QStringLiteral("2")}};
    return o;
}

} // namespace tcepe::registers
