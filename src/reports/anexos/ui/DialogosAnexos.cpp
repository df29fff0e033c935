// The registry of the annex menu's dialogs.
#include "DialogosAnexos.h"

#include <QHash>

namespace tcepe::reports::ui {

namespace {

QHash<QString, FabricaDialogoAnexo> &dialogos()
{
    static QHash<QString, FabricaDialogoAnexo> d;
    return d;
}

} // namespace

bool registraDialogoAnexo(const QString &janela, FabricaDialogoAnexo fabrica)
{
    dialogos().insert(janela, std::move(fabrica));
    return true;
}

const FabricaDialogoAnexo *dialogoAnexo(const QString &janela)
{
    const auto i = dialogos().constFind(janela);
    return i == dialogos().cend() ? nullptr : &*i;
}

} // namespace tcepe::reports::ui
