// The relationship windows as the main window's entries make them: the session's connection
// and prompter, the court reference folder of the installation, the page of each entry.
#include "core/Session.h"
#include "relationships/ui/AbreRelacionamentos.h"
#include "relationships/ui/TFM9.h"
#include "relationships/ui/TFSagreEntidade.h"
#include "relationships/ui/TFrmRelacionarFonte.h"
#include "support/InstalacaoMinima.h"
#include "support/RecordingPrompter.h"

#include <gtest/gtest.h>

#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace tcepe::testing {
namespace {

using relationships::PaginaTFM9;

TEST(AbreRelacionamentosTest, EachEntryMakesItsWindowOverTheSession)
{
    // The temporary directory holds a minimal installation for the configuration below to read,
    // and it is removed when the test ends.
    QTemporaryDir dir;
    criaInstalacaoMinima(dir.path());
    RecordingPrompter prompter;
    // The configuration gets an empty process environment, so only the installation folder feeds
    // it.
    Tdm dm(config::Configuracao(dir.path(), QProcessEnvironment()), prompter);
    dm.abrir();
    // The folder that both the source window and every table window are expected to use.
    const QString pasta = dm.configuracao().CaminhoSistema(QStringLiteral("TD"));

    std::unique_ptr<QDialog> entidades = relationships::ui::criaRelacionamentoEntidades(dm);
    auto *e = dynamic_cast<relationships::ui::TFSagreEntidade *>(entidades.get());
    ASSERT_TRUE(e);
    e->show();
    // The test expects three entities from the minimal installation once the window is shown.
    EXPECT_EQ(e->modelo()->rowCount(), 3);

    std::unique_ptr<QDialog> fontes = relationships::ui::criaRelacionamentoFontes(dm);
    auto *f = dynamic_cast<relationships::ui::TFrmRelacionarFonte *>(fontes.get());
    ASSERT_TRUE(f);
    EXPECT_EQ(f->pasta(), pasta);
    f->show();
    EXPECT_TRUE(f->modelo()->aberto());

    // One window per page. Each must report its page, use the same folder, open its model and
    // carry the page's legend as its title.
    for (PaginaTFM9 p : {PaginaTFM9::Receita, PaginaTFM9::Despesa, PaginaTFM9::Deducao}) {
        std::unique_ptr<QDialog> tabelas = relationships::ui::criaRelacionamentoTabelas(dm, p);
        auto *t = dynamic_cast<relationships::ui::TFM9 *>(tabelas.get());
        ASSERT_TRUE(t);
        EXPECT_EQ(t->pagina(), p);
        EXPECT_EQ(t->pasta(), pasta);
        t->show();
        EXPECT_TRUE(t->modelo()->aberto());
        EXPECT_EQ(t->windowTitle(), relationships::ui::legendaPagina(p));
    }
    EXPECT_TRUE(prompter.mensagens.empty());
    dm.Conexao().close();
}

} // namespace
} // namespace tcepe::testing
