// The export error log: ESCREVE_ERRO with its (TIPO, ID) merging, the grid's model and the
// LOG_ERROS.XML data packet.
#include "sagres/LogErros.h"

#include <QDir>
#include <QFile>

namespace tcepe::sagres {

namespace {

// Only U+0020 spaces are trimmed, and only at the end; tabs and leading blanks stay part of the
// key.
QString semBrancosFinais(const QString &s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == u' ')
        --n;
    return s.left(n);
}

// The text as ESCREVE_ERRO compares it: without trailing blanks, each character case-folded
// one to one as QString::compare(Qt::CaseInsensitive) folds it, so two texts give the same key
// exactly when that comparison finds them equal.
QString chaveDe(const QString &s)
{
    const QString t = semBrancosFinais(s);
    QString chave;
    chave.reserve(t.size());
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        // A surrogate pair is folded as one code point and written back as a pair, so characters
        // outside the BMP also match without case.
        if (c.isHighSurrogate() && i + 1 < t.size() && t[i + 1].isLowSurrogate()) {
            const char32_t dobrado = QChar::toCaseFolded(QChar::surrogateToUcs4(c, t[i + 1]));
            chave += QChar(QChar::highSurrogate(dobrado));
            chave += QChar(QChar::lowSurrogate(dobrado));
            ++i;
        } else {
            // The fold is cast back to a single code unit, so the key has the same length as the
            // trimmed text; a lone surrogate takes this branch too.
            chave += QChar(char16_t(QChar::toCaseFolded(char32_t(c.unicode()))));
        }
    }
    return chave;
}

// Order and names must match the values appended in paraDataPacket; SOLUCAO gets no width, so its
// text is stored whole.
QList<PacketField> camposDoLog()
{
    const auto texto = [](const char *nome, int largura) {
        PacketField f;
        f.name = QString::fromLatin1(nome);
        f.width = largura;
        return f;
    };
    PacketField seq;
    seq.name = QStringLiteral("SEQ");
    seq.type = QStringLiteral("i4");
    PacketField solucao;
    solucao.name = QStringLiteral("SOLUCAO");
    solucao.type = QStringLiteral("bin.hex");
    solucao.subtype = QStringLiteral("Text");
    return {seq, texto("STATUS", 1), texto("TIPO", LogErros::kLarguraTipo), texto("ID", LogErros::kLarguraId),
            texto("ERRO", LogErros::kLarguraErro), solucao};
}

} // namespace

// Any character above U+0020 counts as content; "", "   " or a tab alone all give "VÁZIO", while
// "0" is kept as is.
QString VAZIO(const QString &texto)
{
    for (QChar c : texto)
        if (c.unicode() > 0x20)
            return texto;
    return QStringLiteral("VÁZIO");
}

LogErros::LogErros(QString arquivo, QObject *parent) : QAbstractTableModel(parent), arquivo_(std::move(arquivo))
{
}

LogErros::~LogErros()
{
    // fechar may throw from salvar; a throw escaping a destructor would end the program.
    try {
        fechar();
    } catch (...) {
        // The next run starts a new log; nothing is left to tell.
    }
}

QString LogErros::caminhoPadrao(const config::Configuracao &configuracao)
{
    // absoluteFilePath yields a full path even when the configured folder is relative.
    return QDir(configuracao.programFolder()).absoluteFilePath(QStringLiteral("LOG_ERROS.XML"));
}

void LogErros::iniciar()
{
    // The model is emptied before the file is touched, so a failed delete still leaves an empty
    // grid.
    beginResetModel();
    erros_.clear();
    chaves_.clear();
    errosEncontrados_ = false;
    pendente_ = false;
    endResetModel();
    if (QFile::exists(arquivo_) && !QFile::remove(arquivo_))
        throw DataPacketError(QStringLiteral("Não foi possível apagar o arquivo: ") + arquivo_);
    paraDataPacket().save(arquivo_);
}

bool LogErros::ESCREVE_ERRO(int seq, const QString &tipo, const QString &solucao, const QString &erro,
                            const QString &id)
{
    Erro e;
    e.seq = seq;
    e.status = QStringLiteral("E");
    // Texts are cut before the key is built, so two IDs that differ only after the 60th character
    // merge into one record.
    e.tipo = tipo.left(kLarguraTipo);
    e.id = id.left(kLarguraId);
    e.erro = erro.left(kLarguraErro);
    e.solucao = solucao;
    // A repeated (TIPO, ID) returns false and leaves the rows and flags untouched; the first
    // record keeps its SEQ, ERRO and SOLUCAO.
    if (!chaves_.insert({chaveDe(e.tipo), chaveDe(e.id)}).second)
        return false;
    const int linha = int(erros_.size());
    beginInsertRows({}, linha, linha);
    erros_.push_back(std::move(e));
    errosEncontrados_ = true;
    // Marks the rows unsaved for fechar.
    pendente_ = true;
    endInsertRows();
    return true;
}

DataPacket LogErros::paraDataPacket() const
{
    DataPacket p(camposDoLog());
    for (const Erro &e : erros_)
        p.append({QString::number(e.seq), e.status, e.tipo, e.id, e.erro, e.solucao});
    return p;
}

void LogErros::salvar()
{
    paraDataPacket().save(arquivo_);
    // Cleared only after save returns; when it throws, the rows stay pending and the next fechar
    // tries again.
    pendente_ = false;
}

void LogErros::fechar()
{
    if (pendente_)
        salvar();
}

int LogErros::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(erros_.size());
}

int LogErros::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kColunas;
}

QVariant LogErros::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(erros_.size()))
        return {};
    const Erro &e = erros_[size_t(index.row())];
    const auto coluna = Coluna(index.column());
    if (role == Qt::TextAlignmentRole)
        return coluna == Coluna::SEQ ? QVariant(int(Qt::AlignCenter)) : QVariant(int(Qt::AlignLeft | Qt::AlignVCenter));
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    switch (coluna) {
    case Coluna::SEQ: return e.seq;
    case Coluna::TIPO: return e.tipo;
    case Coluna::ID: return e.id;
    case Coluna::ERRO: return e.erro;
    // The tooltip shows the whole solution, the cell only its first 250 characters.
    case Coluna::CORRIGIR: return role == Qt::ToolTipRole ? e.solucao : e.corrigir();
    }
    return {};
}

QVariant LogErros::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (Coluna(section)) {
    case Coluna::SEQ: return QStringLiteral("SEQ");
    case Coluna::TIPO: return QStringLiteral("TIPO");
    // The ID column is titled "CHAVE" on screen.
    case Coluna::ID: return QStringLiteral("CHAVE");
    case Coluna::ERRO: return QStringLiteral("ERRO");
    case Coluna::CORRIGIR: return QStringLiteral("SOLUÇÃO");
    }
    return {};
}

} // namespace tcepe::sagres
