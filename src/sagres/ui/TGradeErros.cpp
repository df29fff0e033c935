// The error grid: its colours (a delegate paints every cell) and its layout file, an INI text
// with one key per column: "position,width".
#include "sagres/ui/TGradeErros.h"

#include "core/config/ConfigError.h"
#include "core/config/IniFile.h"
#include "core/ui/AjusteColunas.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QPainter>
#include <QSaveFile>
#include <QStyledItemDelegate>

#include <algorithm>

namespace tcepe::sagres::ui {

namespace {

const QString kSecao = QStringLiteral("DBGridLog");
const char *const kNomesColunas[LogErros::kColunas] = {"SEQ", "TIPO", "ID", "ERRO", "CORRIGIR"};
const int kLarguras[LogErros::kColunas] = {23, 133, 116, 221, 340};

class PintorGrade : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool destacada = option.state & (QStyle::State_Selected | QStyle::State_HasFocus);
        // Record numbers count from 1: the first row is odd.
        const QColor fundo = destacada ? kCorSelecionada : ((index.row() + 1) % 2 ? kCorLinhaImpar : kCorLinhaPar);
        QStyleOptionViewItem opt(option);
        opt.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        opt.backgroundBrush = fundo;
        opt.palette.setColor(QPalette::Text, Qt::black);
        opt.palette.setColor(QPalette::HighlightedText, Qt::black);
        painter->fillRect(option.rect, fundo);
        QStyledItemDelegate::paint(painter, opt, index);
    }
};

} // namespace

QString arquivoLayoutGrade(const QString &pastaPrograma, const QString &arquivoPrograma)
{
    QString nome = QFileInfo(arquivoPrograma).fileName().toUpper();
    if (nome.endsWith(QStringLiteral(".EXE")))
        nome.chop(4);
    return QDir(pastaPrograma).filePath(nome + QStringLiteral("_DBGridLog.GRD"));
}

TGradeErros::TGradeErros(LogErros &log, QWidget *parent) : QTableView(parent), log_(log)
{
    setObjectName(QStringLiteral("DBGridLog"));
    setModel(&log_);
    setItemDelegate(new PintorGrade(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    verticalHeader()->hide();
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setMinimumSectionSize(8); // SEQ is narrower than the style's default minimum
    for (int c = 0; c < LogErros::kColunas; ++c)
        horizontalHeader()->resizeSection(c, kLarguras[c]);
    // Compact rows: the pane shows as many errors as its height allows.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // When errors arrive the columns fit them, the last one stretched; a cut text is whole in
    // the cell's tooltip.
    new tcepe::ui::AjusteColunas(this, horizontalHeader());
}

void TGradeErros::carregaLayout(const QString &arquivo)
{
    const config::IniFile ini(arquivo);
    if (!ini.exists())
        return;
    QHeaderView *h = horizontalHeader();
    // Positions first, lowest first, so each move lands where the file says.
    QList<std::pair<int, int>> posicoes; // position, column
    for (int c = 0; c < LogErros::kColunas; ++c) {
        const QStringList partes = ini.read(kSecao, QString::fromLatin1(kNomesColunas[c])).split(u',');
        if (partes.size() != 2)
            continue;
        bool okPos = false;
        bool okLarg = false;
        const int posicao = partes[0].trimmed().toInt(&okPos);
        const int largura = partes[1].trimmed().toInt(&okLarg);
        if (okLarg && largura > 0)
            h->resizeSection(c, largura);
        if (okPos && posicao >= 0 && posicao < LogErros::kColunas)
            posicoes.append({posicao, c});
    }
    std::sort(posicoes.begin(), posicoes.end());
    for (const auto &[posicao, coluna] : posicoes)
        h->moveSection(h->visualIndex(coluna), posicao);
}

void TGradeErros::salvaLayout(const QString &arquivo) const
{
    const QHeaderView *h = horizontalHeader();
    QByteArray texto = "[" + kSecao.toLatin1() + "]\r\n";
    for (int c = 0; c < LogErros::kColunas; ++c)
        texto += QByteArray(kNomesColunas[c]) + '=' + QByteArray::number(h->visualIndex(c)) + ','
                 + QByteArray::number(h->sectionSize(c)) + "\r\n";
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(texto) != texto.size() || !f.commit())
        throw config::ConfigError(QStringLiteral("Não foi possível gravar o arquivo: ") + arquivo);
}

} // namespace tcepe::sagres::ui
