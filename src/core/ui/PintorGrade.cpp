// Striped rows and the highlighted cell.
#include "PintorGrade.h"

#include <QPainter>

namespace tcepe::ui {

// Takes red from the low byte, green from the next byte and blue from bits 16 to 23, and drops
// anything above them; for example 0x0000FF becomes red 255, green 0, blue 0.
QColor corWindows(unsigned valor)
{
    return QColor(int(valor & 0xFF), int((valor >> 8) & 0xFF), int((valor >> 16) & 0xFF));
}

PintorGrade::PintorGrade(QColor impar, QColor par, QColor destaque, QObject *parent)
    : QStyledItemDelegate(parent), impar_(impar), par_(par), destaque_(destaque)
{
}

PintorGrade *PintorGrade::cadastro(QObject *parent)
{
    return new PintorGrade(corWindows(0xC5DADA), corWindows(0xF7F9F9), corWindows(0x6CB6FF), parent);
}

PintorGrade *PintorGrade::pesquisa(QObject *parent)
{
    return new PintorGrade(corWindows(0xE6EFEF), corWindows(0xEFF7F7), corWindows(0x9CDEF7), parent);
}

QColor PintorGrade::fundo(const QModelIndex &index, bool destacado) const
{
    if (destacado)
        return destaque_;
    // Row indexes start at zero, so row 0 (record 1) gets the odd colour, row 1 the even one, row
    // 2 the odd one again.
    return (index.row() + 1) % 2 == 1 ? impar_ : par_;
}

QColor PintorGrade::texto(const QModelIndex &, bool) const
{
    return Qt::black;
}

void PintorGrade::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Works on a copy, so the option the view passed in is left unchanged.
    QStyleOptionViewItem o(option);
    initStyleOption(&o, index);
    // A cell that is selected or has the focus gets the highlight background; either state is
    // enough.
    const bool destacado = o.state & (QStyle::State_Selected | QStyle::State_HasFocus);
    const QColor cor = fundo(index, destacado);
    // The background is filled before the base paint, which then draws the text over it.
    painter->fillRect(o.rect, cor);
    // The style draws only the text, in our colour, over our background.
    o.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    o.backgroundBrush = cor;
    o.palette.setColor(QPalette::Text, texto(index, destacado));
    o.palette.setColor(QPalette::WindowText, texto(index, destacado));
    QStyledItemDelegate::paint(painter, o, index);
}

} // namespace tcepe::ui
