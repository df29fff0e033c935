// The grids' painter: rows striped by record number (odd and even backgrounds, black text) and
// a highlight background for the selected or focused cell, in the colours each window names.
#pragma once

#include <QColor>
#include <QStyledItemDelegate>

namespace tcepe::ui {

// A Windows colour value ($BBGGRR, blue in the high byte) as a QColor.
QColor corWindows(unsigned valor);

class PintorGrade : public QStyledItemDelegate {
    Q_OBJECT
public:
    PintorGrade(QColor impar, QColor par, QColor destaque, QObject *parent = nullptr);
    // Register windows: $C5DADA / $F7F9F9, highlight $6CB6FF.
    static PintorGrade *cadastro(QObject *parent);
    // Pickers: $E6EFEF / $EFF7F7, highlight $9CDEF7.
    static PintorGrade *pesquisa(QObject *parent);

    // Background of a cell: row 0 is record 1, an odd record.
    virtual QColor fundo(const QModelIndex &index, bool destacado) const;
    virtual QColor texto(const QModelIndex &index, bool destacado) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QColor impar_, par_, destaque_;
};

} // namespace tcepe::ui
