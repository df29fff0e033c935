// The registry of the annex menu's dialogs.
#include "DialogosAnexos.h"

#include <QHash>
#include <QLabel>
#include <QVBoxLayout>

namespace tcepe::reports::ui {

namespace {

// The registry is a function-local static so that it already exists when the first static
// initialiser of a dialog's source registers into it, whatever order the sources are initialised
// in.
QHash<QString, FabricaDialogoAnexo> &dialogos()
{
    static QHash<QString, FabricaDialogoAnexo> d;
    return d;
}

} // namespace

// A second registration under the same window name replaces the first, because QHash::insert
// overwrites. The result is always true so that a source can keep it in a static bool.
bool registraDialogoAnexo(const QString &janela, FabricaDialogoAnexo fabrica)
{
    dialogos().insert(janela, std::move(fabrica));
    return true;
}

const FabricaDialogoAnexo *dialogoAnexo(const QString &janela)
{
    const auto i = dialogos().constFind(janela);
    // The pointer refers to the entry inside the hash and stays usable only while nothing is
    // inserted into the registry.
    return i == dialogos().cend() ? nullptr : &*i;
}

QVBoxLayout *colunaDialogoAnexo(QDialog &dialogo, const QString &nome, const QString &titulo)
{
    dialogo.setObjectName(nome);
    dialogo.setWindowTitle(QStringLiteral("TCE-PE"));
    auto *v = new QVBoxLayout(&dialogo);
    auto *rotulo = new QLabel(titulo, &dialogo);
    QFont f = rotulo->font();
    f.setBold(true);
    rotulo->setFont(f);
    v->addWidget(rotulo);
    return v;
}

} // namespace tcepe::reports::ui
