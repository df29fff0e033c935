// The button row at the foot of a small dialog: its action button ("Imprimir", "Gerar Planilha")
// beside "Fechar", which closes the dialog. The caller connects the action.
#pragma once

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>

namespace tcepe::ui {

struct BotoesDialogo {
    QPushButton *acao;
    QPushButton *fechar;
};

// The buttons take the dialog as parent when the row joins `coluna` (a layout of the dialog), in
// this order, so they follow the fields in the tab order. `aDireita`: the row kept at the right.
inline BotoesDialogo botoesAcaoFechar(QDialog *dialogo, QBoxLayout *coluna, const QString &legenda, const QString &nomeAcao,
                                      const QString &nomeFechar, bool aDireita = false)
{
    const BotoesDialogo b{new QPushButton(legenda), new QPushButton(QStringLiteral("Fechar"))};
    b.acao->setObjectName(nomeAcao);
    b.fechar->setObjectName(nomeFechar);
    auto *botoes = new QHBoxLayout;
    if (aDireita)
        botoes->addStretch(1);
    botoes->addWidget(b.acao);
    botoes->addWidget(b.fechar);
    coluna->addLayout(botoes);
    QObject::connect(b.fechar, &QPushButton::clicked, dialogo, &QDialog::reject);
    return b;
}

} // namespace tcepe::ui
