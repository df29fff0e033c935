// The backdrop levels and the modal show over them.
#include "ExibeModalComFundo.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QPainter>
#include <QPointer>

#include <array>

namespace tcepe::ui {

namespace {

constexpr int totalNiveis = 5;
std::array<bool, totalNiveis> niveisEmUso{};

// Marks a level in use for the life of one backdrop, also when an error unwinds.
struct MarcaNivel {
    explicit MarcaNivel(int n) : nivel(n) { niveisEmUso[size_t(n - 1)] = true; }
    ~MarcaNivel() { niveisEmUso[size_t(nivel - 1)] = false; }
    int nivel;
};

QWidget *janelaPrincipal()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow *>(w) && w->isVisible())
            return w;
    return nullptr;
}

// The window the backdrop darkens: the one the target belongs to, else the modal window on top
// (a window opened from another), else the main window. None: no backdrop.
QWidget *molduraDe(const QDialog &janela)
{
    QWidget *moldura = janela.parentWidget() ? janela.parentWidget()->window() : nullptr;
    if (!moldura)
        moldura = QApplication::activeModalWidget();
    if (!moldura)
        moldura = janelaPrincipal();
    return moldura && moldura != &janela && moldura->isVisible() ? moldura : nullptr;
}

} // namespace

TFrmFundo::TFrmFundo(int nivel, QWidget *moldura) : QWidget(moldura), nivel_(nivel)
{
    setObjectName(nivel == 1 ? QStringLiteral("FrmFundo") : QStringLiteral("FrmFundo%1").arg(nivel));
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(moldura->rect());
    moldura->installEventFilter(this);
}

void TFrmFundo::paintEvent(QPaintEvent *)
{
    QPainter pintor(this);
    pintor.fillRect(rect(), cor());
}

bool TFrmFundo::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == parentWidget() && evento->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(objeto, evento);
}

int ExibeModalComFundo(QDialog &janela)
{
    int nivel = 0;
    for (int n = 1; n <= totalNiveis && nivel == 0; ++n)
        if (!niveisEmUso[size_t(n - 1)])
            nivel = n;
    if (nivel == 0)
        return 0;
    MarcaNivel marca(nivel);
    // Removed when the target closes, also when an error unwinds; gone already if its frame went.
    struct Remove {
        QPointer<TFrmFundo> fundo;
        ~Remove() { delete fundo.data(); }
    } remove;
    if (QWidget *moldura = molduraDe(janela)) {
        remove.fundo = new TFrmFundo(nivel, moldura);
        remove.fundo->show();
        remove.fundo->raise();
    }
    return janela.exec();
}

int niveisFundoEmUso()
{
    int n = 0;
    for (bool emUso : niveisEmUso)
        n += emUso ? 1 : 0;
    return n;
}

} // namespace tcepe::ui
