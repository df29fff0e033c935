// The mode switch, grid sorting and the check-list filter.
#include "FuncoesJanela.h"

#include "core/ModeloTabela.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>

namespace tcepe::ui {

namespace {

// Dynamic property set on each menu action or button that edit mode switched off, so browse mode
// switches on only those and leaves alone the ones that were off for other reasons.
const char *const desligadoPeloModo = "tcepeDesligadoPeloModoEdicao";

// Parts of composite controls (the edit inside a combo box, the scroll buttons of a tab bar)
// and controls of other windows follow their owner, not the switch.
bool parteDeOutroControle(QWidget *w, QWidget *janela)
{
    // Walks up from the control's parent and stops at `janela`, so only the controls between the
    // two are looked at.
    for (QWidget *p = w->parentWidget(); p && p != janela; p = p->parentWidget()) {
        // A window in between (a popup or a dialog owned by this one) means the control belongs to
        // that window.
        if (p->isWindow())
            return true;
        if (qobject_cast<QComboBox *>(p) || qobject_cast<QAbstractSpinBox *>(p) || qobject_cast<QTabBar *>(p)
            || qobject_cast<QAbstractItemView *>(p) || qobject_cast<QCalendarWidget *>(p) || qobject_cast<QLineEdit *>(p))
            return true;
    }
    // Plain containers such as group boxes and frames do not count; their controls still follow
    // the switch.
    return false;
}

bool temFundoDeCampo(QWidget *w)
{
    return qobject_cast<QLineEdit *>(w) || qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QTextEdit *>(w)
           || qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QComboBox *>(w);
}

bool ehCampo(QWidget *w)
{
    return temFundoDeCampo(w) || qobject_cast<QCheckBox *>(w);
}

bool ehBotao(QWidget *w)
{
    return qobject_cast<QPushButton *>(w) || qobject_cast<QToolButton *>(w);
}

void ajustaCampo(QWidget *w, bool editavel)
{
    w->setEnabled(editavel);
    // A date box is also made read-only besides being disabled.
    if (auto *data = qobject_cast<QDateEdit *>(w))
        data->setReadOnly(!editavel);
    if (temFundoDeCampo(w)) {
        QPalette p = w->palette();
        // Only the Base colour changes: the application's colour for that kind of widget when
        // editable, else the light grey of corSomenteLeitura.
        p.setColor(QPalette::Base, editavel ? QApplication::palette(w).color(QPalette::Base) : corSomenteLeitura);
        w->setPalette(p);
    }
}

void ajusta(QWidget *w, bool vivo)
{
    // Controls named in a role list pass through here, so a field among them also gets its
    // background colour and not just its enabled state.
    if (ehCampo(w))
        ajustaCampo(w, vivo);
    else
        w->setEnabled(vivo);
}

// Two cases reach the main window: a top-level dialog whose parent is the main window, or a widget
// inside one of its MDI sub-windows; any other window gives null and the menus are left alone.
QMainWindow *principalDe(QWidget *janela)
{
    // A register opened from the main window is a modal window that belongs to it.
    if (janela->isWindow())
        if (auto *principal = qobject_cast<QMainWindow *>(janela->parentWidget()))
            return principal;
    for (QWidget *p = janela->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<QMdiSubWindow *>(p))
            return qobject_cast<QMainWindow *>(p->window());
    return nullptr;
}

// A menu of the window itself (a field's calendar) is a window of its own: its owner tells.
bool pertenceA(const QObject *objeto, const QObject *janela)
{
    // Follows the QObject parent chain, starting with the object itself.
    for (const QObject *o = objeto; o; o = o->parent())
        if (o == janela)
            return true;
    return false;
}

// While a child window edits, the main window's menu items and buttons are off; browse mode
// gives back exactly those that edit mode took away.
void menusDoPrincipal(QWidget *janela, bool editando)
{
    QMainWindow *principal = principalDe(janela);
    if (!principal)
        return;
    QList<QObject *> alvos;
    // Menus owned by the window itself are skipped, and separators are never touched.
    for (QMenu *m : principal->findChildren<QMenu *>())
        for (QAction *a : pertenceA(m, janela) ? QList<QAction *>() : m->actions())
            if (!a->isSeparator())
                alvos << a;
    // Tool buttons inside the window itself follow the window's own switch, not this one.
    for (QToolButton *b : principal->findChildren<QToolButton *>())
        if (!janela->isAncestorOf(b))
            alvos << b;
    for (QObject *o : alvos) {
        auto *acao = qobject_cast<QAction *>(o);
        auto *botao = qobject_cast<QWidget *>(o);
        const bool ligado = acao ? acao->isEnabled() : botao->isEnabled();
        // Edit mode marks only the targets that are on now; one already off stays unmarked, so
        // browse mode will not switch it on. A second edit-mode call finds the marked ones off and
        // leaves their marks.
        if (editando && ligado) {
            o->setProperty(desligadoPeloModo, true);
            acao ? acao->setEnabled(false) : botao->setEnabled(false);
        } else if (!editando && o->property(desligadoPeloModo).toBool()) {
            // An invalid QVariant removes the dynamic property, so the next edit mode starts
            // clean.
            o->setProperty(desligadoPeloModo, QVariant());
            acao ? acao->setEnabled(true) : botao->setEnabled(true);
        }
    }
}

void aplicaModo(QWidget *janela, const PapeisControles &papeis, bool edicao)
{
    for (QWidget *w : janela->findChildren<QWidget *>()) {
        // `livres` is checked first, so a control in it and in another list is left alone; then
        // `nunca`, `soEdicao` and `soConsulta`, in that order, win over the control's kind. Labels
        // and grids, being neither field nor button, are not touched.
        if (parteDeOutroControle(w, janela) || papeis.livres.contains(w))
            continue;
        if (papeis.nunca.contains(w))
            ajusta(w, false);
        else if (papeis.soEdicao.contains(w))
            ajusta(w, edicao);
        else if (papeis.soConsulta.contains(w))
            ajusta(w, !edicao);
        else if (ehCampo(w))
            ajustaCampo(w, edicao);
        else if (ehBotao(w))
            w->setEnabled(!edicao);
    }
    // The main window's menus and buttons are switched last, after all of the window's own
    // controls.
    menusDoPrincipal(janela, edicao);
}

} // namespace

void ModoConsulta(QWidget *janela, const PapeisControles &papeis)
{
    aplicaModo(janela, papeis, false);
}

void ModoEdicao(QWidget *janela, const PapeisControles &papeis)
{
    aplicaModo(janela, papeis, true);
}

void OrdenaGrade(QTableView *grade, int coluna)
{
    auto *modelo = grade ? qobject_cast<ModeloTabela *>(grade->model()) : nullptr;
    // Only a ModeloTabela that is open, has rows, and has the column is sorted; anything else
    // returns without change.
    if (!modelo || !modelo->aberto() || modelo->rowCount() == 0 || coluna < 0 || coluna >= modelo->columnCount())
        return;
    Qt::SortOrder ordem = Qt::AscendingOrder;
    // A negative colunaOrdem means no click has sorted the model yet.
    if (modelo->colunaOrdem() < 0) {
        // Rows as the query ordered them: a click on that column reverses them.
        if (!modelo->ordenadaPor().isEmpty() && modelo->coluna(modelo->ordenadaPor()) == coluna)
            ordem = Qt::DescendingOrder;
    } else if (modelo->colunaOrdem() == coluna) {
        // A second click on the same column reverses the current order.
        ordem = modelo->ordem() == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    }
    modelo->sort(coluna, ordem);
    // The current column is kept and the row goes to the top: a current cell at row 5, column 2
    // becomes row 0, column 2.
    const int atual = grade->currentIndex().isValid() ? grade->currentIndex().column() : 0;
    grade->setCurrentIndex(modelo->index(0, atual));
    grade->scrollToTop();
}

CondicaoSql FiltroMarcados(const QListWidget &lista, const QString &coluna)
{
    QStringList marcados;
    // Every line is read in list order, and the text of each ticked one is kept.
    for (int i = 0; i < lista.count(); ++i)
        if (lista.item(i)->checkState() == Qt::Checked)
            marcados << lista.item(i)->text();
    // The qualified name calls the core overload with the texts; an unqualified call here would
    // find this function again.
    return tcepe::FiltroMarcados(coluna, marcados);
}

} // namespace tcepe::ui
