// The status list view: icons by status code, the Part's column widths, the editor on double click.
#include "sagres/ui/TListaStatus.h"

#include "core/ui/AjusteColunas.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QPainter>
#include <QPixmap>
#include <QProcess>

namespace tcepe::sagres::ui {

namespace {

const QString kAtencao = QStringLiteral("Atenção");
const QString kMenuEditor = QStringLiteral("\"Caminho do Editor de Texto (Bloco de Notas)\"");

QColor corStatus(const QString &codigo)
{
    if (codigo == u"0")
        return QColor(0xD0, 0x30, 0x30); // incorrect data: red
    if (codigo == u"1")
        return QColor(0x2E, 0xA0, 0x43); // written: green
    if (codigo == u"2")
        return QColor(0xF0, 0xB0, 0x20); // being written: amber
    return QColor(0x9A, 0x9A, 0x9A);     // nothing found: grey
}

// The list's model with the state icon of each line in its first column.
class ComIcones : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::DecorationRole && index.column() == 0)
            return iconeStatus(QIdentityProxyModel::data(index, ListaStatus::CodigoRole).toString());
        if (role == Qt::ToolTipRole) // the whole text of a cut cell
            return QIdentityProxyModel::data(index, Qt::DisplayRole);
        return QIdentityProxyModel::data(index, role);
    }
};

} // namespace

QIcon iconeStatus(const QString &codigo)
{
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(corStatus(codigo).darker(140));
    pintor.setBrush(corStatus(codigo));
    pintor.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    pintor.end();
    return QIcon(p);
}

Lancador lancadorPadrao()
{
    return [](const QString &programa, const QStringList &argumentos) {
        return QProcess::startDetached(programa, argumentos);
    };
}

bool abreNoEditor(const config::Configuracao &configuracao, Prompter &prompter, const QString &arquivo,
                  const Lancador &lancar)
{
    if (arquivo.trimmed().isEmpty() || !QFileInfo(arquivo).isFile())
        return false;
    const QString editor =
        configuracao.orvaIni().read(QStringLiteral("VUZUD_2014"), QStringLiteral("BLOCO_NOTAS")).trimmed();
    if (editor.isEmpty()) {
        prompter.warning(kAtencao, QStringLiteral("Nenhum Editor de Texto Configurado para Visualizar os Arquivos!\r"
                                                  "Informe o Aplicativo no Menu ")
                                       + kMenuEditor + u'.');
        return false;
    }
    // The file goes as one argument, whatever its name holds: no shell ever reads it.
    if (!QFileInfo(editor).isFile() || !lancar(editor, {arquivo})) {
        prompter.warning(kAtencao, QStringLiteral("Não Foi Possível Abrir o Editor de Texto:\r") + editor
                                       + QStringLiteral("\r\rVerifique o Aplicativo Informado no Menu ") + kMenuEditor
                                       + u'.');
        return false;
    }
    return true;
}

TListaStatus::TListaStatus(ListaStatus &modelo, const config::Configuracao &configuracao, Prompter &prompter,
                           QWidget *parent)
    : QTreeView(parent), modelo_(modelo), configuracao_(configuracao), prompter_(prompter), lancar_(lancadorPadrao())
{
    setObjectName(QStringLiteral("lstStatus"));
    auto *proxy = new ComIcones(this);
    proxy->setSourceModel(&modelo_);
    setModel(proxy);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    const int larguras[ListaStatus::kColunas] = {330, 75, 90, 95, 200};
    for (int c = 0; c < ListaStatus::kColunas; ++c)
        header()->resizeSection(c, larguras[c]);
    // As files are written the columns fit them, "Arquivo Gerado em..." stretched to the edge.
    new tcepe::ui::AjusteColunas(this, header());

    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) { abreArquivo(i.row()); });
    connect(&modelo_, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int primeira, int) { linhaNova(primeira); });
}

void TListaStatus::linhaNova(int linha)
{
    // A file starts: show its line, repaint now (the run holds the event loop) and take the focus.
    scrollTo(model()->index(linha, 0));
    viewport()->repaint();
    setFocus();
}

void TListaStatus::abreArquivo(int linha)
{
    if (linha < 0 || linha >= modelo_.quantidade())
        return;
    abreNoEditor(configuracao_, prompter_, modelo_.linha(linha).caminho, lancar_);
}

} // namespace tcepe::sagres::ui
