// The agent and budget-unit pickers.
#include "Pesquisas.h"

#include "registers/Unidades.h"

#include <QHeaderView>

namespace tcepe::registers::ui {

namespace {
const QStringList opcoesPesquisa{QStringLiteral("&1- Código"), QStringLiteral("&2- Começa com"),
                                 QStringLiteral("&3- Contém")};
} // namespace

TFrmPesqAgentePublico::TFrmPesqAgentePublico(db::Connection &conexao, QWidget *parent)
    : PesquisaCodigo(conexao, QStringLiteral("Pesquisa de Agentes Políticos"), opcoesPesquisa, 1, parent)
{
    setObjectName(QStringLiteral("FrmPesqAgentePublico"));
    edPesquisa()->setAccessibleName(QStringLiteral("Texto da pesquisa de agentes"));
}

// The third value of the returned query names the column the list is ordered by, and matches the
// ORDER BY appended below.
tcepe::ui::PesquisaCodigo::Consulta TFrmPesqAgentePublico::consulta(int opcao, const QString &texto) const
{
    // The picker names kind "6" (the register's list does not).
    QString sql = QStringLiteral(
        "SELECT CODIGO, CPF, NOME, CASE TIPO WHEN '1' THEN 'PREFEITO' WHEN '2' THEN 'VICE-PREFEITO' "
        "WHEN '3' THEN 'VEREADOR' WHEN '4' THEN 'VEREADOR-PRESIDENTE' WHEN '5' THEN 'SECRETARIO MUNICIPAL' "
        "WHEN '6' THEN 'OUTROS' END AS TIPO FROM TCEPI_AGENTEPOLITICO");
    db::Params params;
    const QString t = texto.trimmed();
    // Blank or all-space text adds no WHERE, so the picker lists every agent ordered by code.
    if (!t.isEmpty()) {
        // Option 0 ("Código") compares the code exactly, using the trimmed text and passing the
        // picker's title to codigoDigitado.
        if (opcao == 0) {
            sql += QStringLiteral(" WHERE CODIGO = ?");
            params.push_back(codigoDigitado(t, QStringLiteral("Pesquisa de Agentes Políticos")));
        } else {
            // Options 1 and 2 filter by NOME with the text as typed, not trimmed. For option 2
            // ("Contém") a ';' is put before the text; option 1 passes the text unchanged.
            const CondicaoSql nome = FiltroTexto(QStringLiteral("NOME"), opcao == 2 ? QLatin1Char(';') + texto : texto);
            sql += QStringLiteral(" WHERE") + nome.sql;
            params = nome.valores;
        }
    }
    return {sql + QStringLiteral(" ORDER BY CODIGO"), params, QStringLiteral("CODIGO")};
}

void TFrmPesqAgentePublico::aposPesquisa()
{
    modelo()->setTitulo(QStringLiteral("CODIGO"), QStringLiteral("COD"));
}

TFrmPesqUnidadeOrc::TFrmPesqUnidadeOrc(db::Connection &conexao, QWidget *parent)
    : PesquisaCodigo(conexao, QStringLiteral("Pesquisa Unidade Orçamentária"), opcoesPesquisa, 1, parent),
      conexao_(conexao)
{
    setObjectName(QStringLiteral("FrmPesqUnidadeOrc"));
    edPesquisa()->setAccessibleName(QStringLiteral("Texto da pesquisa de unidades"));
}

tcepe::ui::PesquisaCodigo::Consulta TFrmPesqUnidadeOrc::consulta(int opcao, const QString &texto) const
{
    // Option 0 searches by code, option 2 by "contains", and any other option (such as 1) by
    // "begins with".
    const BuscaUnidade busca = opcao == 0 ? BuscaUnidade::Codigo
                                          : (opcao == 2 ? BuscaUnidade::Contem : BuscaUnidade::ComecaCom);
    // Only the budget units of the working year read from this connection are listed, and the
    // order column comes from that query.
    const registers::Consulta c = consultaUnidades(anoExercicio(conexao_), busca, texto);
    return {c.sql, c.params, c.ordenadaPor};
}

void TFrmPesqUnidadeOrc::aposPesquisa()
{
    // The branch orders the list; the grid shows the code and the name.
    grade()->setColumnHidden(0, true);
    // The grid shows CODLO titled "UNIDADE" and NOME titled "DESCRIÇÃO DA UNIDADE".
    modelo()->setTitulo(QStringLiteral("CODLO"), QStringLiteral("UNIDADE"));
    modelo()->setTitulo(QStringLiteral("NOME"), QStringLiteral("DESCRIÇÃO DA UNIDADE"));
}

void TFrmPesqUnidadeOrc::showEvent(QShowEvent *event)
{
    // The base class handles the show first, then the search text takes focus so typing goes
    // straight into it.
    PesquisaCodigo::showEvent(event);
    edPesquisa()->setFocus();
}

} // namespace tcepe::registers::ui
