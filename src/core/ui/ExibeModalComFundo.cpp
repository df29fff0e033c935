// The backdrop levels and the modal show over them.
#include "ExibeModalComFundo.h"

#include <QApplication>
#include <QMainWindow>
#include <QScreen>
#include <QTimer>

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
    return QApplication::activeWindow();
}

} // namespace

TFrmFundo::TFrmFundo(int nivel, QDialog *alvo, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), nivel_(nivel), alvo_(alvo)
{
    setObjectName(nivel == 1 ? QStringLiteral("FrmFundo") : QStringLiteral("FrmFundo%1").arg(nivel));
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0x53, 0x53, 0x53));
    setPalette(p);
    setAutoFillBackground(true);
    setWindowOpacity(200.0 / 255.0);
    // The desktop's work area from the top-left corner, or the whole screen.
    if (QScreen *tela = QGuiApplication::primaryScreen()) {
        QRect area = tela->availableGeometry();
        if (area.isEmpty())
            area = QRect(QPoint(0, 0), tela->size());
        setGeometry(QRect(QPoint(0, 0), area.size()));
    }
}

void TFrmFundo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (iniciado_)
        return;
    iniciado_ = true;
    // The backdrop paints first; the inner levels follow sooner.
    QTimer::singleShot(nivel_ <= 3 ? 100 : 50, this, &TFrmFundo::mostraAlvo);
}

void TFrmFundo::mostraAlvo()
{
    int resultado = 0;
    try {
        resultado = alvo_->exec();
    } catch (...) {
        erro_ = std::current_exception();
    }
    done(resultado);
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
    TFrmFundo fundo(nivel, &janela, janelaPrincipal());
    const int resultado = fundo.exec();
    if (fundo.erro())
        std::rethrow_exception(fundo.erro());
    return resultado;
}

int niveisFundoEmUso()
{
    int n = 0;
    for (bool emUso : niveisEmUso)
        n += emUso ? 1 : 0;
    return n;
}

} // namespace tcepe::ui
