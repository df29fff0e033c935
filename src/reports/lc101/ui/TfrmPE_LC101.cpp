// The LC 101 report menu window.
#include "TfrmPE_LC101.h"

#include "AbreLC101.h"

#include "reports/engine/Formato.h"
#include "reports/engine/Parametros.h"
#include "reports/engine/Preview.h"
#include "reports/engine/Registry.h"

#include "core/Prompter.h"
#include "core/Session.h"
#include "core/ui/Combos.h"
#include "core/ui/CursorEspera.h"
#include "core/ui/ListaRelatorios.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tcepe::reports::ui {

// Maps a list row to a registered report name. Row 0 gives "rcl", row 1 gives "despesa-pessoal",
// and any other row gives an empty name. The names are function statics, so the returned reference
// outlives the call.
const QString &TfrmPE_LC101::relatorioDaLinha(int linha)
{
    static const QString rcl = QStringLiteral("rcl"), dtp = QStringLiteral("despesa-pessoal"), nenhum;
    return linha == 0 ? rcl : linha == 1 ? dtp : nenhum;
}

// By default mostra_ opens the preview; setMostraRelatorio replaces it.
TfrmPE_LC101::TfrmPE_LC101(Tdm &dm, QWidget *parent)
    : QWidget(parent), dm_(dm), mostra_([](PageModel m, QWidget *pai) { showPreview(std::move(m), pai); })
{
    setObjectName(QStringLiteral("frmPE_LC101"));
    setWindowTitle(QStringLiteral("Impressão de Relatórios da LC 101"));
    // The window frees itself when closed, so whoever calls criaJanelaLC101 does not own the
    // pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *v = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;

    auto *gMes = new QGroupBox(QStringLiteral(" Mês de Referência "), this);
    auto *lMes = new QHBoxLayout(gMes);
    auto *rMes = new QLabel(QStringLiteral("Mês (DTP)"), gMes);
    cbMesRef = new tcepe::ui::ComboMes({true, false, QString()}, gMes);
    cbMesRef->setObjectName(QStringLiteral("cbMesRef"));
    cbMesRef->setAccessibleName(QStringLiteral("Mês de Referência"));
    rMes->setBuddy(cbMesRef);
    lMes->addWidget(rMes);
    lMes->addWidget(cbMesRef);
    topo->addWidget(gMes);

    // The net current revenue is defined per bimester: the menu offers the six of them.
    auto *gBim = new QGroupBox(QStringLiteral(" Bimestre de Referência "), this);
    auto *lBim = new QHBoxLayout(gBim);
    auto *rBim = new QLabel(QStringLiteral("Bimestre (RCL)"), gBim);
    cbBimestre = new QComboBox(gBim);
    cbBimestre->setObjectName(QStringLiteral("cbBimestre"));
    cbBimestre->setAccessibleName(QStringLiteral("Bimestre de Referência"));
    rBim->setBuddy(cbBimestre);
    // The empty first item puts each bimester at its own index. "3º Bimestre" is index 3, which is
    // exactly the value ListView2Click sends.
    cbBimestre->addItem(QString());
    for (int b = 1; b <= 6; ++b)
        cbBimestre->addItem(QStringLiteral("%1º Bimestre").arg(b));
    lBim->addWidget(rBim);
    lBim->addWidget(cbBimestre);
    topo->addWidget(gBim);
    topo->addStretch();
    v->addLayout(topo);

    // The row order must match relatorioDaLinha: row 0 is ANEXO I (RCL) and row 1 is ANEXO II
    // (DTP).
    ListView2 = tcepe::ui::listaRelatorios(this, QStringLiteral("ListView2"),
                                           {{QStringLiteral("ANEXO I"), QStringLiteral("RCL - Receita Corrente Líquida")},
                                            {QStringLiteral("ANEXO II"), QStringLiteral("DTP - Despesa Total com Pessoal")}});
    v->addWidget(ListView2, 1);

    // The clicked item becomes its top-level row index, which is the only input ListView2Click
    // takes.
    connect(ListView2, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { ListView2Click(ListView2->indexOfTopLevelItem(item)); });
}

// An unregistered row returns silently. Otherwise the row's own choice is checked (bimester for
// row 0, month for row 1), the report is built under a wait cursor, and errors are shown with the
// row's two texts. On success the report is previewed and the row gets a check mark.
void TfrmPE_LC101::ListView2Click(int linha)
{
    const RegisteredReport *relatorio = findReport(relatorioDaLinha(linha));
    if (!relatorio)
        return;
    PedidoDaSessao pedido(dm_); // the report reads the menu's own session
    if (linha == 0) {
        if (cbBimestre->currentIndex() < 1) {
            dm_.prompter().information(QStringLiteral("Atenção"), QStringLiteral("Escolha o Bimestre de Referência !"));
            cbBimestre->setFocus();
            return;
        }
        // The combo index is the bimester number, because index 0 is the blank item.
        pedido.options.insert(opcao::kBimestre, QString::number(cbBimestre->currentIndex()));
    } else {
        if (cbMesRef->currentIndex() < 1) {
            dm_.prompter().information(QStringLiteral("Atenção"), QStringLiteral("Escolha o Mês de Referência !"));
            cbMesRef->setFocus();
            return;
        }
        // Zero-pads the month to two digits: index 3 becomes "03".
        pedido.options.insert(opcao::kMes, QStringLiteral("%1").arg(cbMesRef->currentIndex(), 2, 10, QLatin1Char('0')));
    }
    const QTreeWidgetItem *item = ListView2->topLevelItem(linha);
    std::optional<Report> r;
    {
        tcepe::ui::CursorEspera espera; // the "Aguarde !!!" of a report
        try {
            r = relatorio->build(pedido);
        } catch (const std::exception &e) {
            // Restores the cursor before the modal error box, instead of waiting for the end of
            // the scope, so the box is not shown under a busy cursor.
            espera.restaura();
            // The message reads "<annex> - <title>: <exception text>", built from the clicked
            // row's two columns.
            dm_.prompter().error(QStringLiteral("TCE-PE"), QStringLiteral("%1 - %2: %3").arg(item->text(0), item->text(1),
                                                                                            QString::fromUtf8(e.what())));
            return;
        }
    }
    if (!r)
        return; // the report said why it prints nothing
    // The check mark is set only after the preview has been handed over, and nothing in this file
    // clears it again.
    mostra_(buildPageModel(*r), this);
    ListView2->topLevelItem(linha)->setIcon(0, style()->standardIcon(QStyle::SP_DialogApplyButton));
}

QWidget *criaJanelaLC101(Tdm &dm, QWidget *parent)
{
    return new TfrmPE_LC101(dm, parent);
}

} // namespace tcepe::reports::ui
