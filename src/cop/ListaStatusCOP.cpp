/*
 * Keeps the run's status as a Qt table model, one Linha per section. The run calls inicia to
 * append a line in state "2", then conclui to settle that same last line as "1" or "3". Views read
 * the display text per column, the raw state through CodigoRole and the state's legend as the
 * tooltip of column 0. The date stamped on success comes from a replaceable clock (setRelogio), so
 * it can be fixed.
 */
#include "cop/ListaStatusCOP.h"

namespace tcepe::cop {

QString legendaStatusCOP(const QString &codigo)
{
    // Any other code, including an empty one, gives an empty legend, so the tooltip is blank.
    if (codigo == QLatin1String("0"))
        return QStringLiteral("Dados incorretos no arquivo");
    if (codigo == QLatin1String("1"))
        return QStringLiteral("Gerado com Sucesso");
    if (codigo == QLatin1String("2"))
        return QStringLiteral("Sendo Preenchido");
    if (codigo == QLatin1String("3"))
        return QStringLiteral("Nenhuma Informação Encontrada");
    return {};
}

ListaStatusCOP::ListaStatusCOP(QObject *parent)
    : QAbstractTableModel(parent), relogio_([] { return QDate::currentDate(); })
{
}

void ListaStatusCOP::limpar()
{
    // A reset rather than row removal, because every row goes at once.
    beginResetModel();
    linhas_.clear();
    endResetModel();
}

void ListaStatusCOP::inicia(const QString &nome)
{
    const int n = quantidade();
    // Inserting at n, n appends one row at the end: with 3 rows the new one is row 3.
    beginInsertRows({}, n, n);
    linhas_.push_back({nome, QStringLiteral("2"), std::nullopt, {}, std::nullopt});
    endInsertRows();
}

void ListaStatusCOP::conclui(int registros)
{
    // With no line yet, the call does nothing.
    if (linhas_.empty())
        return;
    // Only the last line is settled, so calls must alternate inicia then conclui for each section.
    Linha &l = linhas_.back();
    // For example, 12 records gives state "1", 12 lines, the clock's date and 0 errors. Zero or a
    // negative count gives "3" and leaves lines, date and errors empty.
    if (registros > 0) {
        l.codigo = QStringLiteral("1");
        l.linhas = registros;
        l.data = relogio_();
        l.erros = 0;
    } else {
        l.codigo = QStringLiteral("3");
    }
    const int r = quantidade() - 1;
    // Every cell of the row changed, from the first column to the last.
    emit dataChanged(index(r, 0), index(r, kColunas - 1));
}

int ListaStatusCOP::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : quantidade();
}

int ListaStatusCOP::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kColunas;
}

QVariant ListaStatusCOP::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= quantidade())
        return {};
    const Linha &l = linha(index.row());
    if (role == CodigoRole)
        return l.codigo;
    if (role == Qt::ToolTipRole && index.column() == 0)
        return legendaStatusCOP(l.codigo);
    if (role != Qt::DisplayRole)
        return {};
    switch (Coluna(index.column())) {
    case Coluna::Arquivo:
        return l.nome;
    case Coluna::Linhas:
        // The optional's test is on presence, not value, so a count of 0 still shows "0".
        return l.linhas ? QVariant(QString::number(*l.linhas)) : QVariant();
    case Coluna::Data:
        return l.data.isValid() ? QVariant(l.data.toString(QStringLiteral("dd/MM/yyyy"))) : QVariant();
    case Coluna::Erros:
        // The "0" that conclui sets is shown, while a line still being filled shows nothing.
        return l.erros ? QVariant(QString::number(*l.erros)) : QVariant();
    }
    return {};
}

QVariant ListaStatusCOP::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const char *const titulos[] = {"Arquivo Gerado", "Linhas", "Data", "Erros"};
    // Any section outside the four columns has no title.
    return section >= 0 && section < kColunas ? QVariant(QString::fromUtf8(titulos[section])) : QVariant();
}

} // namespace tcepe::cop
