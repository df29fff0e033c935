// The application object whose event delivery sends escaped errors to the handler.
#include "AplicacaoTCEPE.h"

#include "core/TratadorErros.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QTranslator>

#include <memory>

namespace tcepe::ui {

// Takes argc by reference because QApplication keeps referring to it.
AplicacaoTCEPE::AplicacaoTCEPE(int &argc, char **argv) : QApplication(argc, argv) {}

// Every event passes through notify, so any exception a handler lets escape reaches the guard
// here.
bool AplicacaoTCEPE::notify(QObject *receptor, QEvent *evento)
{
    return entregaGuardada([&] { return QApplication::notify(receptor, evento); });
}

// An exception of any type goes to the current TratadorErros, and the event then counts as not
// handled.
bool entregaGuardada(const std::function<bool()> &entrega) noexcept
{
    try {
        return entrega();
    } catch (...) {
        TratadorErros::atual().tratar(std::current_exception());
        return false;
    }
}

// Needs the application object to exist already, because the translator is parented to it.
void configuraAplicacao()
{
    QApplication::setApplicationName(QStringLiteral("TCE-PE"));
    QApplication::setApplicationDisplayName(QStringLiteral("TCE-PE"));
    QApplication::setWindowIcon(iconePrograma());
    // pt-BR for every number and date shown (dd/MM/yyyy).
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    instalaTraducoesQt();
}

bool instalaTraducoesQt()
{
    // The static pointer installs the translation once per process; a failed load leaves it null,
    // so a later call tries again.
    static QTranslator *traducao = nullptr;
    if (traducao)
        return true;
    auto nova = std::make_unique<QTranslator>();
    const QLocale ptBR(QLocale::Portuguese, QLocale::Brazil);
    // Looks first in Qt's own translations folder, then in "translations" beside the executable;
    // the first qtbase pt_BR file found wins, and false means neither folder had one.
    for (const QString &pasta : {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                                 QCoreApplication::applicationDirPath() + QStringLiteral("/translations")}) {
        if (nova->load(ptBR, QStringLiteral("qtbase"), QStringLiteral("_"), pasta)) {
            traducao = nova.release();
            // release hands the translator to the application, which deletes it as a child.
            traducao->setParent(QCoreApplication::instance());
            QCoreApplication::installTranslator(traducao);
            return true;
        }
    }
    return false;
}

QIcon iconePrograma()
{
    QIcon icone;
    // One pixmap per size: from 32 up, "TCE" over "PE" with a font 30% of the side (48 gives 14
    // px); 16 and 24 show only "PE" at 60%.
    for (const int lado : {16, 24, 32, 48, 64, 128}) {
        QPixmap p(lado, lado);
        p.fill(Qt::transparent);
        QPainter pintor(&p);
        pintor.setRenderHint(QPainter::Antialiasing);
        pintor.setPen(Qt::NoPen);
        pintor.setBrush(QColor(0x1f, 0x4e, 0x79));
        pintor.drawRoundedRect(QRectF(0, 0, lado, lado), lado / 6.0, lado / 6.0);
        pintor.setPen(Qt::white);
        QFont fonte = pintor.font();
        fonte.setBold(true);
        if (lado >= 32) {
            fonte.setPixelSize(lado * 3 / 10);
            pintor.setFont(fonte);
            pintor.drawText(QRectF(0, lado * 0.12, lado, lado * 0.4), Qt::AlignCenter, QStringLiteral("TCE"));
            pintor.drawText(QRectF(0, lado * 0.5, lado, lado * 0.4), Qt::AlignCenter, QStringLiteral("PE"));
        } else {
            fonte.setPixelSize(lado * 6 / 10);
            pintor.setFont(fonte);
            pintor.drawText(QRectF(0, 0, lado, lado), Qt::AlignCenter, QStringLiteral("PE"));
        }
        // The painter ends before the pixmap is added, so painting is finished when the icon takes
        // it.
        pintor.end();
        icone.addPixmap(p);
    }
    return icone;
}

void encerraPrograma(int codigo)
{
    // exit() ends the main loop and every nested one; a loop started afterwards returns at once.
    QCoreApplication::exit(codigo);
}

} // namespace tcepe::ui
