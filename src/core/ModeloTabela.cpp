// The grids' table model: rows read through the data layer, cached changes written back with
// bound parameters only, in one transaction, the rejected rows reported and kept.
#include "ModeloTabela.h"

#include "core/Erros.h"
#include "core/TratadorErros.h"

#include <QCollator>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <numeric>

namespace tcepe {

namespace {

// Rejection text when a DELETE or UPDATE affects no row, meaning no row still holds the key values
// as they were read.
const QString registroNaoEncontrado = QStringLiteral("Record not found or changed by another user");

// Table and column names reach SQL only when they are plain identifiers.
const QString &identificador(const QString &nome)
{
    // Unlike the column check used for filters, no dot is allowed, so only unqualified table and
    // column names pass.
    static const QRegularExpression padrao(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    if (!padrao.match(nome).hasMatch())
        throw ErroDataset(QStringLiteral("Nome inválido para atualização: ") + nome);
    return nome;
}

bool numerico(const db::Value &v)
{
    const auto &s = v.storage();
    // Integers, decimals and doubles count as numeric: they align right and are compared by value.
    return std::holds_alternative<std::int64_t>(s) || std::holds_alternative<Decimal>(s)
           || std::holds_alternative<double>(s);
}

int compara(const db::Value &a, const db::Value &b)
{
    // Nulls sort before every other value and are equal to each other.
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    if (numerico(a) && numerico(b)) {
        // A double on either side compares both as doubles; otherwise integer and decimal compare
        // exactly as Decimal.
        if (std::holds_alternative<double>(a.storage()) || std::holds_alternative<double>(b.storage())) {
            const double x = *a.toDouble(), y = *b.toDouble();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        return a.toDecimal()->compare(*b.toDecimal());
    }
    // Dates compare only with dates and date-times only with date-times; any other mix, such as a
    // date against a text, falls through to the collated text comparison.
    if (const auto *x = std::get_if<QDate>(&a.storage()), *y = std::get_if<QDate>(&b.storage()); x && y)
        return *x < *y ? -1 : (*x > *y ? 1 : 0);
    if (const auto *x = std::get_if<QDateTime>(&a.storage()), *y = std::get_if<QDateTime>(&b.storage()); x && y)
        return *x < *y ? -1 : (*x > *y ? 1 : 0);
    // Text is compared in Brazilian Portuguese collation order instead of by code point.
    static const QCollator colacao(QLocale(QLocale::Portuguese, QLocale::Brazil));
    return colacao.compare(a.toString(), b.toString());
}

QString decimalPtBr(const Decimal &d)
{
    // Works on the absolute value's text and puts the sign back at the end, so the grouping never
    // counts the minus sign.
    QString t = d.abs().toString();
    const qsizetype ponto = t.indexOf(QLatin1Char('.'));
    QString inteira = ponto < 0 ? t : t.left(ponto);
    const QString fracao = ponto < 0 ? QString() : t.mid(ponto + 1);
    // A dot goes every three digits from the right: "-1234567.5" gives "-1.234.567,5"; the
    // fraction keeps whatever digits Decimal's text has.
    for (qsizetype i = inteira.size() - 3; i > 0; i -= 3)
        inteira.insert(i, QLatin1Char('.'));
    return (d.isNegative() ? QStringLiteral("-") : QString()) + inteira
           + (fracao.isEmpty() ? QString() : QLatin1Char(',') + fracao);
}

QVariant paraVariant(const db::Value &v)
{
    return std::visit(
        [](const auto &x) -> QVariant {
            using T = std::decay_t<decltype(x)>;
            // EditRole values for the editors: null becomes an invalid QVariant, integers
            // qlonglong, decimals a text with a comma ("12.50" gives "12,50").
            if constexpr (std::is_same_v<T, std::monostate>)
                return {};
            else if constexpr (std::is_same_v<T, std::int64_t>)
                return QVariant::fromValue(qlonglong(x));
            else if constexpr (std::is_same_v<T, Decimal>)
                return x.toString().replace(QLatin1Char('.'), QLatin1Char(','));
            else
                return QVariant::fromValue(x);
        },
        v.storage());
}

} // namespace

ModeloTabela::ModeloTabela(QObject *parent) : QAbstractTableModel(parent) {}

void ModeloTabela::abrir(db::Connection &conexao, const QString &sql, const db::Params &params)
{
    // Rows are read inside a transaction committed once the cursor is drained; the column names
    // are taken from the cursor before the commit.
    db::Transaction tx(conexao);
    db::Cursor cursor = tx.cursor(sql, params);
    db::Rows linhas;
    while (cursor.next())
        linhas.push_back(cursor.row());
    const QStringList nomes = cursor.columns().names();
    tx.commit();
    carregar(nomes, linhas);
}

void ModeloTabela::carregar(const QStringList &colunas, const db::Rows &linhas)
{
    beginResetModel();
    // registro() builds every db::Row on this one shared column list.
    colunas_ = std::make_shared<const db::Columns>(colunas);
    // Header titles start as the column names; setTitulo replaces them one at a time.
    titulos_ = colunas;
    linhas_.clear();
    excluidos_.clear();
    linhas_.reserve(linhas.size());
    for (const db::Row &r : linhas) {
        Registro reg;
        reg.valores = r.values();
        // Every row is resized to the column count, so a short row gets null values and access by
        // column stays in range.
        reg.valores.resize(size_t(colunas.size()));
        // originais is the row as read: aplicar takes the WHERE keys from it and descartar
        // restores it.
        reg.originais = reg.valores;
        linhas_.push_back(std::move(reg));
    }
    // Loading clears the sort marker and any pending deletions; pending edits vanish with the old
    // rows.
    aberto_ = true;
    colunaOrdem_ = -1;
    ordem_ = Qt::AscendingOrder;
    endResetModel();
}

void ModeloTabela::fechar()
{
    beginResetModel();
    linhas_.clear();
    excluidos_.clear();
    // Columns and titles are kept, so columnCount stays as it was while rowCount becomes 0.
    aberto_ = false;
    colunaOrdem_ = -1;
    endResetModel();
}

int ModeloTabela::coluna(const QString &nome) const
{
    return colunas_ ? colunas_->indexOf(nome) : -1;
}

int ModeloTabela::indiceColuna(const QString &nome) const
{
    const int c = coluna(nome);
    // Worded like the data layer's own message and thrown as ErroDataset, the type kept for the
    // data layer's errors.
    if (c < 0)
        throw ErroDataset(QStringLiteral("Field '%1' not found").arg(nome));
    return c;
}

QString ModeloTabela::nomeColuna(int c) const
{
    return colunas_ && c >= 0 && c < colunas_->size() ? colunas_->name(c) : QString();
}

void ModeloTabela::setTitulo(const QString &nome, const QString &titulo)
{
    const int c = indiceColuna(nome);
    titulos_[c] = titulo;
    emit headerDataChanged(Qt::Horizontal, c, c);
}

const db::Value &ModeloTabela::valor(int linha, const QString &nome) const
{
    return valor(linha, indiceColuna(nome));
}

const db::Value &ModeloTabela::valor(int linha, int c) const
{
    // This one check guards every read and write by position; on an empty table every row fails
    // it.
    if (linha < 0 || linha >= int(linhas_.size()) || c < 0 || c >= columnCount())
        throw ErroDataset(QStringLiteral("Operação inválida em uma tabela vazia ou fora do registro."));
    return linhas_[size_t(linha)].valores[size_t(c)];
}

db::Row ModeloTabela::registro(int linha) const
{
    // Called only for its range check, which also throws when the table has no columns.
    valor(linha, 0);
    return db::Row(colunas_, linhas_[size_t(linha)].valores);
}

int ModeloTabela::procura(const QString &nome, const db::Value &v) const
{
    const int c = indiceColuna(nome);
    // Uses the sort comparison, so an integer 1 finds a decimal 1 and a null finds only nulls;
    // returns the first match or -1.
    for (size_t i = 0; i < linhas_.size(); ++i)
        if (compara(linhas_[i].valores[size_t(c)], v) == 0)
            return int(i);
    return -1;
}

void ModeloTabela::sort(int c, Qt::SortOrder ordem)
{
    if (c < 0 || c >= columnCount())
        return;
    // The layout signals, with persistent indexes remapped below, let the selection and the
    // current cell follow their rows through the sort.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<size_t> indices(linhas_.size());
    std::iota(indices.begin(), indices.end(), size_t(0));
    // stable_sort keeps equal keys in their previous order; descending flips the comparison
    // instead of reversing the result, so ties stay stable both ways.
    std::stable_sort(indices.begin(), indices.end(), [&](size_t a, size_t b) {
        const int r = compara(linhas_[a].valores[size_t(c)], linhas_[b].valores[size_t(c)]);
        return ordem == Qt::AscendingOrder ? r < 0 : r > 0;
    });
    std::vector<Registro> novas;
    novas.reserve(linhas_.size());
    // novaPosicao maps old row to new row: rows with values b, a, c sorted ascending give indices
    // [1, 0, 2] and novaPosicao [1, 0, 2].
    std::vector<int> novaPosicao(linhas_.size());
    for (size_t i = 0; i < indices.size(); ++i) {
        novaPosicao[indices[i]] = int(i);
        novas.push_back(std::move(linhas_[indices[i]]));
    }
    linhas_ = std::move(novas);
    const QModelIndexList antigos = persistentIndexList();
    QModelIndexList novos;
    for (const QModelIndex &i : antigos)
        novos << index(novaPosicao[size_t(i.row())], i.column());
    changePersistentIndexList(antigos, novos);
    colunaOrdem_ = c;
    ordem_ = ordem;
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ModeloTabela::setAtualizacao(const QString &tabela, const QStringList &chaves, const QStringList &somenteLeitura)
{
    // Table and keys are checked before any member changes, so a bad name or an empty key list
    // leaves the previous setting in place.
    identificador(tabela);
    for (const QString &k : chaves)
        identificador(k);
    if (chaves.isEmpty())
        throw ErroDataset(QStringLiteral("Nenhuma chave para atualizar ") + tabela);
    tabela_ = tabela;
    chaves_ = chaves;
    // Read-only names are not checked: they are only compared, without case, to leave those
    // columns out of INSERT and UPDATE and out of editing in flags.
    somenteLeitura_ = somenteLeitura;
}

void ModeloTabela::marcaAlterado(Registro &r)
{
    // Only the first edit stamps the row, so later edits keep its place in the write order, and an
    // inserted row stays Inserido.
    if (r.estado == Estado::Original) {
        r.estado = Estado::Alterado;
        // contador_ gives each change a rising stamp so aplicar can replay changes in the order
        // they were made.
        r.ordem = ++contador_;
    }
}

void ModeloTabela::setValor(int linha, const QString &nome, const db::Value &v)
{
    if (!editavel())
        throw ErroDataset(QStringLiteral("Cannot modify a read-only dataset"));
    const int c = indiceColuna(nome);
    // Called only for its range check before the row is taken by reference.
    valor(linha, c);
    Registro &r = linhas_[size_t(linha)];
    r.valores[size_t(c)] = v;
    marcaAlterado(r);
    emit dataChanged(index(linha, c), index(linha, c));
}

int ModeloTabela::inserir()
{
    if (!editavel() || !colunas_)
        throw ErroDataset(QStringLiteral("Cannot modify a read-only dataset"));
    Registro r;
    r.valores.resize(size_t(colunas_->size()));
    // valoresNovos_ presets named columns of a new row; an unknown name throws before the row is
    // added.
    for (const auto &[nome, v] : valoresNovos_)
        r.valores[size_t(indiceColuna(nome))] = v;
    r.estado = Estado::Inserido;
    r.ordem = ++contador_;
    // A new row always goes at the end, whatever the current sort.
    const int linha = int(linhas_.size());
    beginInsertRows({}, linha, linha);
    linhas_.push_back(std::move(r));
    endInsertRows();
    return linha;
}

void ModeloTabela::excluir(int linha)
{
    if (!editavel())
        throw ErroDataset(QStringLiteral("Cannot modify a read-only dataset"));
    valor(linha, 0);
    beginRemoveRows({}, linha, linha);
    // The row leaves the view at once; posicao records where it was so descartar or a rejected
    // delete can put it back.
    Registro r = std::move(linhas_[size_t(linha)]);
    linhas_.erase(linhas_.begin() + linha);
    // A row never written needs no statement.
    if (r.estado != Estado::Inserido) {
        // A deleted row is stamped again, so its DELETE runs at the time it was deleted rather
        // than when it was edited.
        r.ordem = ++contador_;
        excluidos_.push_back({std::move(r), linha});
    }
    endRemoveRows();
}

bool ModeloTabela::temAlteracoes() const
{
    if (!excluidos_.empty())
        return true;
    return std::any_of(linhas_.begin(), linhas_.end(), [](const Registro &r) { return r.estado != Estado::Original; });
}

void ModeloTabela::descartar()
{
    beginResetModel();
    std::vector<Registro> mantidas;
    for (Registro &r : linhas_) {
        // Inserted rows are dropped; edited rows get their values as read back.
        if (r.estado == Estado::Inserido)
            continue;
        r.valores = r.originais;
        r.estado = Estado::Original;
        mantidas.push_back(std::move(r));
    }
    // Deleted rows come back where they were, the last deleted first.
    for (auto it = excluidos_.rbegin(); it != excluidos_.rend(); ++it) {
        Registro r = std::move(it->registro);
        r.valores = r.originais;
        r.estado = Estado::Original;
        // Reinserted in reverse deletion order and clamped to the end. With rows A, B, C, D,
        // deleting row 2 twice removes C then D; D goes back to 2 first, then C to 2, giving A, B,
        // C, D again.
        mantidas.insert(mantidas.begin() + std::min<ptrdiff_t>(it->posicao, ptrdiff_t(mantidas.size())), std::move(r));
    }
    linhas_ = std::move(mantidas);
    excluidos_.clear();
    endResetModel();
}

int ModeloTabela::aplicar(db::Connection &conexao, const std::function<void(const QString &)> &rejeitar)
{
    if (!editavel())
        throw ErroDataset(QStringLiteral("Cannot modify a read-only dataset"));
    if (!temAlteracoes())
        return 0;

    // One change: the row, and whether it is a pending deletion.
    struct Alteracao {
        Registro *registro;
        size_t excluido; // index in excluidos_, or npos
        quint64 ordem;
    };
    constexpr size_t nenhum = size_t(-1);
    // Edited and inserted rows still shown and deleted rows are merged and sorted by stamp, so
    // statements run in the order the user made them, e.g. a deletion of a key before an insert
    // that reuses it.
    std::vector<Alteracao> alteracoes;
    for (Registro &r : linhas_)
        if (r.estado != Estado::Original)
            alteracoes.push_back({&r, nenhum, r.ordem});
    for (size_t i = 0; i < excluidos_.size(); ++i)
        alteracoes.push_back({&excluidos_[i].registro, i, excluidos_[i].registro.ordem});
    std::sort(alteracoes.begin(), alteracoes.end(), [](const Alteracao &a, const Alteracao &b) { return a.ordem < b.ordem; });

    // Read-only columns, matched without case, are never written.
    std::vector<int> escritas;
    for (int c = 0; c < columnCount(); ++c)
        if (!somenteLeitura_.contains(colunas_->name(c), Qt::CaseInsensitive))
            escritas.push_back(c);
    std::vector<int> chaves;
    for (const QString &k : chaves_)
        chaves.push_back(indiceColuna(k));

    // The WHERE uses the key values as read, so an edited key column still finds its row; key
    // values are pushed after any SET values, matching the placeholder order.
    auto ondeChave = [&](const Registro &r, db::Params &params) {
        QStringList partes;
        for (int k : chaves) {
            partes << identificador(colunas_->name(k)) + QStringLiteral(" = ?");
            params.push_back(r.originais[size_t(k)]);
        }
        return QStringLiteral(" WHERE ") + partes.join(QStringLiteral(" AND "));
    };

    struct Rejeicao {
        Alteracao alteracao;
        QString mensagem;
    };
    std::vector<Rejeicao> rejeicoes;
    std::vector<std::pair<Registro *, db::Row>> chavesNovas;
    {
        db::Transaction tx(conexao);
        for (const Alteracao &a : alteracoes) {
            const Registro &r = *a.registro;
            try {
                db::Params params;
                if (a.excluido != nenhum) {
                    const QString sql = QStringLiteral("DELETE FROM ") + tabela_ + ondeChave(r, params);
                    // No affected row means the row was changed or removed elsewhere; the change
                    // is rejected instead of counted as done.
                    if (tx.execute(sql, params) == 0)
                        rejeicoes.push_back({a, registroNaoEncontrado});
                } else if (r.estado == Estado::Inserido) {
                    QStringList nomes, marcas, retorno;
                    for (int c : escritas) {
                        nomes << identificador(colunas_->name(c));
                        marcas << QStringLiteral("?");
                        params.push_back(r.valores[size_t(c)]);
                    }
                    for (int k : chaves)
                        retorno << colunas_->name(k);
                    const QString sql = QStringLiteral("INSERT INTO ") + tabela_ + QStringLiteral(" (")
                                        + nomes.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                                        + marcas.join(QStringLiteral(", ")) + QStringLiteral(") RETURNING ")
                                        + retorno.join(QStringLiteral(", "));
                    const db::Rows devolvidas = tx.query(sql, params);
                    if (!devolvidas.empty())
                        chavesNovas.emplace_back(a.registro, devolvidas.front());
                } else {
                    QStringList sets;
                    for (int c : escritas)
                        if (!(r.valores[size_t(c)] == r.originais[size_t(c)])) {
                            sets << identificador(colunas_->name(c)) + QStringLiteral(" = ?");
                            params.push_back(r.valores[size_t(c)]);
                        }
                    if (sets.isEmpty())
                        continue;
                    const QString sql = QStringLiteral("UPDATE ") + tabela_ + QStringLiteral(" SET ")
                                        + sets.join(QStringLiteral(", ")) + ondeChave(r, params);
                    if (tx.execute(sql, params) == 0)
                        rejeicoes.push_back({a, registroNaoEncontrado});
                }
            } catch (const db::DatabaseError &e) {
                // A database error rejects only this change; the loop goes on so every failing
                // change is reported in one pass.
                rejeicoes.push_back({a, e.message()});
            }
        }
        // All or nothing: any rejection rolls back every statement, those that succeeded included.
        if (rejeicoes.empty())
            tx.commit();
        else
            tx.rollback();
    }

    // After the commit the current values become the new originals, so the next aplicar compares
    // against them.
    if (rejeicoes.empty()) {
        for (auto &[registro, devolvida] : chavesNovas)
            for (int k : chaves)
                if (devolvida.has(colunas_->name(k)))
                    registro->valores[size_t(k)] = devolvida[colunas_->name(k)];
        for (Registro &r : linhas_) {
            r.originais = r.valores;
            r.estado = Estado::Original;
        }
        excluidos_.clear();
        if (!linhas_.empty())
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        return 0;
    }

    // Without a callback each rejection goes to TrataErroBanco, one message per rejection, in
    // change order.
    const auto reporta = rejeitar ? rejeitar : [](const QString &m) { TrataErroBanco(m); };
    std::vector<size_t> deletarCanceladas;
    for (const Rejeicao &j : rejeicoes) {
        reporta(j.mensagem);
        if (j.alteracao.excluido != nenhum)
            deletarCanceladas.push_back(j.alteracao.excluido);
    }
    // A rejected deletion is cancelled: the row comes back as it was read.
    std::sort(deletarCanceladas.rbegin(), deletarCanceladas.rend());
    for (size_t i : deletarCanceladas) {
        Excluido e = std::move(excluidos_[i]);
        excluidos_.erase(excluidos_.begin() + ptrdiff_t(i));
        e.registro.valores = e.registro.originais;
        e.registro.estado = Estado::Original;
        // The saved position is clamped to the current row count before reinsertion.
        const int pos = std::min(e.posicao, int(linhas_.size()));
        beginInsertRows({}, pos, pos);
        linhas_.insert(linhas_.begin() + pos, std::move(e.registro));
        endInsertRows();
    }
    // 0 on success or when nothing was pending; otherwise the number of rejected changes.
    return int(rejeicoes.size());
}

int ModeloTabela::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(linhas_.size());
}

int ModeloTabela::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() || !colunas_ ? 0 : colunas_->size();
}

QString ModeloTabela::texto(const db::Value &v)
{
    return std::visit(
        [&](const auto &x) -> QString {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return {};
            else if constexpr (std::is_same_v<T, Decimal>)
                return decimalPtBr(x);
            else if constexpr (std::is_same_v<T, double>)
                return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(x, 'f', 2);
            else if constexpr (std::is_same_v<T, QDate>)
                return x.toString(QStringLiteral("dd/MM/yyyy"));
            else if constexpr (std::is_same_v<T, QDateTime>)
                return x.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
            else if constexpr (std::is_same_v<T, bool>)
                return x ? QStringLiteral("Sim") : QStringLiteral("Não");
            else
                return v.toString();
        },
        v.storage());
}

QVariant ModeloTabela::data(const QModelIndex &i, int role) const
{
    if (!i.isValid() || i.row() >= rowCount() || i.column() >= columnCount())
        return {};
    const db::Value &v = linhas_[size_t(i.row())].valores[size_t(i.column())];
    switch (role) {
    case Qt::DisplayRole: return texto(v);
    case Qt::EditRole: return paraVariant(v);
    // PapelValor hands out the raw db::Value; EditRole gives the editor-friendly QVariant.
    case PapelValor: return QVariant::fromValue(v);
    case Qt::TextAlignmentRole:
        return numerico(v) ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    default: return {};
    }
}

QVariant ModeloTabela::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < titulos_.size() ? titulos_[section] : QVariant();
    // The vertical header shows 1-based row numbers.
    return section + 1;
}

Qt::ItemFlags ModeloTabela::flags(const QModelIndex &i) const
{
    if (!i.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // A cell is editable only when the model is editable and its column is not in the read-only
    // list.
    if (editavel() && !somenteLeitura_.contains(nomeColuna(i.column()), Qt::CaseInsensitive))
        f |= Qt::ItemIsEditable;
    return f;
}

db::Value ModeloTabela::converte(int c, const QVariant &v) const
{
    if (!v.isValid() || v.isNull())
        return {};
    if (v.typeId() == qMetaTypeId<db::Value>())
        return v.value<db::Value>();
    switch (v.typeId()) {
    case QMetaType::QDate: return v.toDate();
    case QMetaType::QDateTime: return v.toDateTime();
    case QMetaType::QTime: return v.toTime();
    case QMetaType::Bool: return v.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return qlonglong(v.toLongLong());
    case QMetaType::Double: return v.toDouble();
    default: break;
    }
    // A text typed into a column that holds dates or numbers is converted like the column.
    const QString t = v.toString();
    db::Value exemplo;
    for (const Registro &r : linhas_)
        if (!r.valores[size_t(c)].isNull()) {
            exemplo = r.valores[size_t(c)];
            break;
        }
    const auto &s = exemplo.storage();
    // Blank text clears a column with dates or numbers to null; in a text column it is kept as
    // typed.
    if (t.trimmed().isEmpty() && !std::holds_alternative<QString>(s) && !exemplo.isNull())
        return {};
    if (std::holds_alternative<QDate>(s)) {
        const QDate d = QDate::fromString(t.trimmed(), QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid())
            throw ErroConversao(QStringLiteral("'") + t + QStringLiteral("' não é uma data válida"));
        return d;
    }
    if (std::holds_alternative<std::int64_t>(s)) {
        bool ok = false;
        const qlonglong n = t.trimmed().toLongLong(&ok);
        if (!ok)
            throw ErroConversao(QStringLiteral("'") + t + QStringLiteral("' não é um número inteiro válido"));
        return n;
    }
    if (std::holds_alternative<Decimal>(s)) {
        const auto d = Decimal::parse(t.trimmed());
        if (!d)
            throw ErroConversao(QStringLiteral("'") + t + QStringLiteral("' não é um número válido"));
        return *d;
    }
    // Any other column type, text included, takes the text as it is.
    return t;
}

bool ModeloTabela::setData(const QModelIndex &i, const QVariant &value, int role)
{
    // Needs the edit role and an editable cell, which rules out read-only models and columns.
    if (role != Qt::EditRole || !i.isValid() || !(flags(i) & Qt::ItemIsEditable))
        return false;
    // Called from the grid's editors: a bad value is shown, never thrown into the event loop.
    try {
        setValor(i.row(), nomeColuna(i.column()), converte(i.column(), value));
        return true;
    } catch (...) {
        // The error goes to the current error handler to be shown, and the grid keeps its old
        // value.
        TratadorErros::atual().tratar(std::current_exception());
        return false;
    }
}

} // namespace tcepe
