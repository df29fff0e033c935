// The cash-account picture: DESCON with its court accounts, cash first.
#include "sagres/ui/TFrmQuadroContaCaixa.h"

#include "sagres/ui/TGradeErros.h"

#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

namespace tcepe::sagres::ui {

namespace {

// Prefix test on the trimmed BALCO_TCE, the same prefix the query's ORDER BY puts first, so the
// rows sorted to the top are the ones highlighted.
const QString kCaixa = QStringLiteral("111110100");

} // namespace

TFrmQuadroContaCaixa::TFrmQuadroContaCaixa(db::Connection &conexao, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmQuadroContaCaixa"));
    setWindowTitle(QStringLiteral("Relacionamento da Conta Caixa - SAGRES"));
    auto *titulo = new QLabel(QStringLiteral("   Contas Bancárias e Caixa da Entidade e sua Conta Contábil no SAGRES (PCASP)"));
    titulo->setStyleSheet(
        QStringLiteral("QLabel { background: #1f4e79; color: white; font-weight: bold; padding: 6px; }"));
    auto *nota = new QLabel(QStringLiteral("A Conta Caixa (conta contábil TCE 111110100, linha destacada) não vai no "
                                           "arquivo de contas bancárias: relacione-a no SAGRES."));
    nota->setWordWrap(true);

    // The cash account first, then the banks, each entity's in order.
    const db::Rows linhas = conexao.query(
        QStringLiteral("SELECT D.CONTA, D.RECUR, D.BANCO, D.AGENCIA, D.BALCO, D.BALCO_TCE, D.EMPRESA FROM DESCON D "
                       "ORDER BY CASE WHEN D.BALCO_TCE LIKE '111110100%' THEN 0 ELSE 1 END, D.EMPRESA, D.CONTA"));
    const QStringList titulos{QStringLiteral("Conta"),         QStringLiteral("Descrição"),
                              QStringLiteral("Banco"),         QStringLiteral("Agência"),
                              QStringLiteral("Conta ORVA"),    QStringLiteral("Conta Contábil TCE"),
                              QStringLiteral("Entidade")};
    // Sized from the result: an empty DESCON gives a grid with headers and no rows, but the title
    // and note still show.
    grade_ = new QTableWidget(int(linhas.size()), int(titulos.size()));
    grade_->setObjectName(QStringLiteral("grdContas"));
    grade_->setHorizontalHeaderLabels(titulos);
    grade_->verticalHeader()->hide();
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade_->setSelectionMode(QAbstractItemView::NoSelection);
    // Row height is the font height plus 6, as in the error grid, so both look alike.
    grade_->verticalHeader()->setDefaultSectionSize(grade_->fontMetrics().height() + 6);
    grade_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int r = 0; r < int(linhas.size()); ++r) {
        const db::Row &l = linhas[size_t(r)];
        const QString balcoTce = db::textoAparado(l[QStringLiteral("BALCO_TCE")]);
        const bool caixa = balcoTce.startsWith(kCaixa);
        // Table row indexes from 0, in display order, so linhasCaixa lists the highlighted rows.
        if (caixa)
            linhasCaixa_ << r;
        const QStringList celulas{db::textoAparado(l[QStringLiteral("CONTA")]),
                                  db::textoAparado(l[QStringLiteral("RECUR")]),
                                  db::textoAparado(l[QStringLiteral("BANCO")]),
                                  db::textoAparado(l[QStringLiteral("AGENCIA")]),
                                  db::textoAparado(l[QStringLiteral("BALCO")]),
                                  balcoTce,
                                  QString::number(l[QStringLiteral("EMPRESA")].intOr())};
        for (int c = 0; c < celulas.size(); ++c) {
            auto *item = new QTableWidgetItem(celulas[c]);
            // Cash rows take the selection colour; others alternate by record number counted from
            // 1: r=0 gives 1, odd colour; r=1 gives 2, even colour. Colours are set per item
            // because selection is off and no delegate paints here.
            item->setBackground(caixa ? kCorSelecionada : ((r + 1) % 2 ? kCorLinhaImpar : kCorLinhaPar));
            if (caixa) {
                QFont f = item->font();
                f.setBold(true);
                item->setFont(f);
            }
            grade_->setItem(r, c, item);
        }
    }
    // Columns fit their text first, then the last one stretches; with the horizontal scroll bar
    // off, anything wider than the window is cut.
    grade_->resizeColumnsToContents();
    grade_->horizontalHeader()->setStretchLastSection(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addWidget(grade_, 1);
    layout->addWidget(nota);
    // This size is the size of the image figura grabs.
    resize(860, 400);
}

QImage TFrmQuadroContaCaixa::figura()
{
    // Polishing first applies the style and the title's style sheet, so grab paints the window as
    // it appears on screen.
    ensurePolished();
    return grab().toImage();
}

} // namespace tcepe::sagres::ui
