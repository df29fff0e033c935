// ESCREVE_ESTATUS and the status list's model.
#include "sagres/ListaStatus.h"

#include "core/Decimal.h"

#include <QFile>
#include <QDir>

namespace tcepe::sagres {

// One pass over the bytes; a CR directly followed by LF is skipped as one break, so "a\r\nb"
// counts 1 at the CR, jumps past the LF, and the trailing "b" adds 1 more below: 2 lines.
int contaLinhas(const QByteArray &conteudo)
{
    int linhas = 0;
    qsizetype i = 0;
    const qsizetype n = conteudo.size();
    while (i < n) {
        const char c = conteudo[i];
        if (c == '\r' || c == '\n') {
            ++linhas;
            // A lone CR or LF advances one byte, so "a\n\n" holds two breaks and counts 2 lines,
            // the second one empty.
            i += (c == '\r' && i + 1 < n && conteudo[i + 1] == '\n') ? 2 : 1;
        } else {
            ++i;
        }
    }
    // Only text after the last break adds a line; a file ending with its break is not counted
    // twice.
    if (n > 0 && conteudo[n - 1] != '\r' && conteudo[n - 1] != '\n')
        ++linhas;
    return linhas;
}

QString tamanhoEmKb(qint64 bytes)
{
    // bytes / 1024 in hundredths, a half going up: exact, no floating point.
    const qint64 centesimos = bytes * 100 / 1024 + ((bytes * 100 % 1024) * 2 >= 1024 ? 1 : 0);
    QString t = Decimal::fromScaled(centesimos, 2).toString();
    // Trailing zeros, then a point left dangling, are cut, so whole kilobytes show with no
    // decimals.
    while (t.endsWith(u'0'))
        t.chop(1);
    if (t.endsWith(u'.'))
        t.chop(1);
    t.replace(u'.', u',');
    return t + QStringLiteral(" Kb");
}

QString legendaStatus(const QString &codigo)
{
    if (codigo == u"0")
        return QStringLiteral("Dados incorretos no arquivo");
    if (codigo == u"1")
        return QStringLiteral("Gerado com Sucesso");
    if (codigo == u"2")
        return QStringLiteral("Sendo Preenchido");
    if (codigo == u"3")
        return QStringLiteral("Nenhuma Informação Encontrada");
    // Any other code, including an empty one, has no legend.
    return QString();
}

ListaStatus::ListaStatus(QObject *parent)
    : QAbstractTableModel(parent), relogio_([] { return QDate::currentDate(); })
{
}

void ListaStatus::limpar(const QString &pastaExportacao)
{
    // A full reset, so attached views drop every row at once.
    beginResetModel();
    linhas_.clear();
    // With no current line, final codes that arrive before the next "2" are ignored.
    atual_ = -1;
    pasta_ = pastaExportacao;
    // The reading folder of the previous run is forgotten, so setPastaLeitura must come after
    // limpar.
    leitura_.clear();
    endResetModel();
}

void ListaStatus::mudou(int linha)
{
    // The whole row is repainted, because a final code can change every column.
    emit dataChanged(index(linha, 0), index(linha, kColunas - 1));
}

void ListaStatus::ESCREVE_ESTATUS(const QString &nomeStatus, const QString &codigo)
{
    // Each "2" appends a new row, even for a name already listed, and makes it the current one;
    // earlier rows keep their last code.
    if (codigo == u"2") {
        const int linha = int(linhas_.size());
        beginInsertRows({}, linha, linha);
        Linha l;
        l.nome = nomeStatus;
        l.codigo = codigo;
        linhas_.push_back(l);
        atual_ = linha;
        endInsertRows();
        return;
    }
    // Only checked after the "2" branch, so "2" never reaches this test.
    if (codigo != u"0" && codigo != u"1" && codigo != u"3")
        throw std::invalid_argument("ESCREVE_ESTATUS: unknown status code " + codigo.toStdString());
    if (atual_ < 0)
        return; // writers always start with "2"; a final code alone has no line to mark
    Linha &l = linhas_[size_t(atual_)];
    // "3" changes only the icon; the details stay empty.
    if (codigo == u"3") {
        l.codigo = codigo;
        mudou(atual_);
        return;
    }
    // The path shown is always built under the export folder, even when the file is read from the
    // reading folder.
    const QString caminho = pasta_ + nomeStatus;
    // pasta_ already ends with its separator and is simply concatenated; the reading folder is
    // joined with QDir, which adds one.
    const QString lido = leitura_.isEmpty() ? caminho : QDir(leitura_).filePath(nomeStatus);
    QFile f(lido);
    if (!f.open(QIODevice::ReadOnly))
        throw ErroArquivo(QStringLiteral("Não foi possível ler o arquivo: ") + lido);
    const QByteArray conteudo = f.readAll();
    f.close();
    const int linhas = contaLinhas(conteudo);
    // An empty file is shown as "3" whatever final code the writer gave, and its details stay
    // blank.
    if (linhas == 0) {
        l.codigo = QStringLiteral("3");
    } else {
        l.linhas = linhas;
        l.data = relogio_();
        // Size of the bytes actually read, e.g. 1536 bytes gives "1,5 Kb".
        l.tamanho = tamanhoEmKb(conteudo.size());
        l.caminho = caminho;
        l.codigo = codigo;
    }
    mudou(atual_);
}

int ListaStatus::rowCount(const QModelIndex &parent) const
{
    // A flat table: a valid parent has no children.
    return parent.isValid() ? 0 : int(linhas_.size());
}

int ListaStatus::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kColunas;
}

QVariant ListaStatus::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(linhas_.size()))
        return {};
    const Linha &l = linhas_[size_t(index.row())];
    // Answered for every column, before the display check.
    if (role == CodigoRole)
        return l.codigo;
    if (role != Qt::DisplayRole)
        return {};
    switch (Coluna(index.column())) {
    case Coluna::Arquivo: return l.nome;
    // Empty variants leave the cells blank on rows still being written or marked "3".
    case Coluna::Linhas: return l.linhas ? QVariant(*l.linhas) : QVariant();
    case Coluna::Data: return l.data.isValid() ? QVariant(l.data.toString(QStringLiteral("dd/MM/yyyy"))) : QVariant();
    case Coluna::Tamanho: return l.tamanho.isEmpty() ? QVariant() : QVariant(l.tamanho);
    case Coluna::Caminho: return l.caminho.isEmpty() ? QVariant() : QVariant(l.caminho);
    }
    return {};
}

QVariant ListaStatus::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and other roles fall back to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (Coluna(section)) {
    case Coluna::Arquivo: return QStringLiteral("Arquivo Gerado");
    case Coluna::Linhas: return QStringLiteral("Linhas");
    case Coluna::Data: return QStringLiteral("Data");
    case Coluna::Tamanho: return QStringLiteral("Tamanho");
    case Coluna::Caminho: return QStringLiteral("Arquivo Gerado em...");
    }
    return {};
}

} // namespace tcepe::sagres
