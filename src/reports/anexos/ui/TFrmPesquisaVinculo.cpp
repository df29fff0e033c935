// The link picker.
#include "TFrmPesquisaVinculo.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tcepe::reports::ui {

namespace {
// Group nodes and link nodes both store an index into vinculos_ under this role. escolhido() can
// then map any node back to its link without reading the node's text.
constexpr int kIndice = Qt::UserRole; // the link's index in vinculos_
}

TFrmPesquisaVinculo::TFrmPesquisaVinculo(std::vector<Vinculo> vinculos, QWidget *parent)
    : QDialog(parent), vinculos_(std::move(vinculos))
{
    setObjectName(QStringLiteral("FrmPesquisaVinculo"));
    setWindowTitle(QStringLiteral("TCE-PE"));
    auto *v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("  Pesquisa de Vínculos"), this));
    arvore = new QTreeWidget(this);
    arvore->setHeaderHidden(true);
    arvore->setAccessibleName(QStringLiteral("Vínculos"));
    QFont negrito = arvore->font();
    negrito.setBold(true);
    QTreeWidgetItem *grupo = nullptr;
    QString textoGrupo;
    // Links are grouped by runs in the given order: a new group node starts only when the "grupo
    // nomeGrupo" text differs from the previous link's. For example, groups A, A, B, A produce
    // three group nodes: A, B, A.
    for (size_t i = 0; i < vinculos_.size(); ++i) {
        const Vinculo &k = vinculos_[i];
        const QString t = QStringLiteral("%1   %2").arg(k.grupo, k.nomeGrupo);
        if (!grupo || t != textoGrupo) {
            grupo = new QTreeWidgetItem(arvore, {t});
            grupo->setFont(0, negrito);
            grupo->setForeground(0, Qt::white);
            grupo->setBackground(0, QColor(0, 32, 96));
            // A group node stores the index of the first link in its run, so escolhido() returns
            // that link when the group itself is selected.
            grupo->setData(0, kIndice, int(i));
            textoGrupo = t;
        }
        auto *filho = new QTreeWidgetItem(grupo, {QStringLiteral("%1 %2   %3").arg(k.grupo, k.codigo, k.nomeCodigo)});
        filho->setData(0, kIndice, int(i));
    }
    arvore->expandAll();
    arvore->setStyleSheet(QStringLiteral("QTreeWidget::item:selected { background: #ffffc0; color: black; }"));
    v->addWidget(arvore, 1);
    auto *botoes = new QHBoxLayout;
    btnOk = new QPushButton(QStringLiteral("Ok"), this);
    btnOk->setDefault(true);
    auto *cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    botoes->addStretch();
    botoes->addWidget(btnOk);
    botoes->addWidget(cancelar);
    v->addLayout(botoes);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(arvore, &QTreeWidget::itemDoubleClicked, this, &QDialog::accept);
    // Clicking a group selects its first link.
    connect(arvore, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        // Link nodes have no children, so this only acts on group nodes and moves the selection to
        // their first link.
        if (item->childCount() > 0)
            arvore->setCurrentItem(item->child(0));
    });
    resize(460, 420);
}

std::optional<Vinculo> TFrmPesquisaVinculo::escolhido() const
{
    const QTreeWidgetItem *item = arvore->currentItem();
    if (!item)
        return std::nullopt;
    const int i = item->data(0, kIndice).toInt();
    // The bounds check stops an index outside vinculos_ from being read; each node built in the
    // constructor stores an index inside it.
    if (i < 0 || size_t(i) >= vinculos_.size())
        return std::nullopt;
    return vinculos_[size_t(i)];
}

} // namespace tcepe::reports::ui
