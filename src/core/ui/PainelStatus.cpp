// The status panel: QLabel's frame, the text elided at its end.
#include "PainelStatus.h"

#include <QPainter>
#include <QStyle>

namespace tcepe::ui {

PainelStatus::PainelStatus(const QString &texto, QWidget *parent) : QLabel(parent)
{
    setText(texto);
}

void PainelStatus::setText(const QString &texto)
{
    QLabel::setText(texto);
    setToolTip(texto);
}

QString PainelStatus::textoVisivel() const
{
    const int largura = contentsRect().width() - 2 * margin();
    return fontMetrics().elidedText(text(), Qt::ElideRight, std::max(0, largura));
}

void PainelStatus::paintEvent(QPaintEvent *)
{
    // A centred QLabel cuts a long text at both ends; the start of a name is what tells it.
    QPainter pintor(this);
    drawFrame(&pintor);
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&pintor, area, int(alignment()), palette(), isEnabled(), textoVisivel(), foregroundRole());
}

} // namespace tcepe::ui
