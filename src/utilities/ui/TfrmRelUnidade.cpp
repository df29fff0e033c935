// The units report's window: the guard, the unit's court code, the report on one snapshot.
#include "utilities/ui/TfrmRelUnidade.h"

#include "utilities/RelUnidade.h"

#include "reports/engine/Preview.h"

#include "core/Session.h"
#include "core/ui/MessageBoxPrompter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tcepe::utilities::ui {

TfrmRelUnidade::TfrmRelUnidade(Tdm &dm, QWidget *parent) : QDialog(parent), dm_(dm)
{
    setObjectName(QStringLiteral("frmRelUnidade"));
    setWindowTitle(QStringLiteral("Relatório para Localizar Unidades Orçamentárias com Entidades Diferentes"));
    resize(640, 200);

    auto *titulo = new QLabel(QStringLiteral("Informe Unidade Orçamentária apontada pelo SAGRES"));
    titulo->setObjectName(QStringLiteral("pnlTitulo"));
    QFont negrito = titulo->font();
    negrito.setBold(true);
    titulo->setFont(negrito);
    auto *rotulo = new QLabel(
        QStringLiteral("Digite o Número da Unidade Orçamentária exibido no relatório de inconsistência do SAGRES:"));
    edUnidade = new QLineEdit;
    edUnidade->setObjectName(QStringLiteral("edUnidade"));
    rotulo->setBuddy(edUnidade);
    btnImprimir = new QPushButton(QStringLiteral("Imprimir"));
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    btnImprimir->setAutoDefault(false);
    btnSair = new QPushButton(QStringLiteral("Sair"));
    btnSair->setObjectName(QStringLiteral("btnSair"));
    btnSair->setAutoDefault(false);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnImprimir);
    botoes->addWidget(btnSair);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addWidget(rotulo);
    layout->addWidget(edUnidade);
    layout->addStretch(1);
    layout->addLayout(botoes);

    // By default the report opens in a preview owned by this window; setMostraRelatorio swaps this
    // for another handler.
    mostra_ = [](reports::PageModel m, QWidget *pai) { reports::showPreview(std::move(m), pai); };
    tcepe::ui::conectaGuardado(btnImprimir, &QPushButton::clicked, this, [this] { Imprimir(); });
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmRelUnidade::Imprimir()
{
    // Surrounding spaces are dropped, so a code of blanks counts as empty and only shows the
    // message.
    const QString codigo = edUnidade->text().trimmed();
    if (codigo.isEmpty()) {
        dm_.prompter().information(QStringLiteral("Atenção"), kSemCodigoRelUnidade);
        edUnidade->setFocus();
        return;
    }
    std::optional<RelUnidade> rel;
    {
        // The report is computed inside one read-only snapshot transaction, so all of its reads
        // see the same state; it is committed before the preview is shown.
        db::Transaction tx(dm_.Conexao(), db::TransactionOptions::snapshotReadOnly());
        // The year comes from the session as text, and QString::toInt gives 0 for text that is not
        // a number.
        rel = calculaRelUnidade(tx, codigo, dm_.exercicio().toInt());
        tx.commit();
    }
    // An empty result means no entity was found for the code: the message names the code, and no
    // report is shown.
    if (!rel) {
        dm_.prompter().information(QStringLiteral("Atenção"), mensagemSemEntidade(codigo));
        return;
    }
    // The report becomes a page model and is handed to mostra_, with this window as parent.
    mostra_(reports::buildPageModel(relatorioRelUnidade(*rel)), this);
}

} // namespace tcepe::utilities::ui
