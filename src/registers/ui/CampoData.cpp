// The register date field.
#include "CampoData.h"

#include "core/Erros.h"

#include <QCalendarWidget>
#include <QMenu>
#include <QStyle>
#include <QWidgetAction>

namespace tcepe::registers::ui {

// The calendar popup is a menu holding the calendar widget, opened from a trailing button inside
// the field; picking a day fills the field, closes the popup and gives the focus back so typing
// can go on.
CampoData::CampoData(QWidget *parent) : QLineEdit(parent)
{
    // Every position is a digit slot with '_' as its blank, so an untouched field can still hold
    // separators; that is why vazio looks for digits rather than for empty text.
    setInputMask(QStringLiteral("99/99/9999;_"));
    menu_ = new QMenu(this);
    calendario_ = new QCalendarWidget(menu_);
    calendario_->setGridVisible(true);
    auto *acao = new QWidgetAction(menu_);
    acao->setDefaultWidget(calendario_);
    menu_->addAction(acao);
    acaoCalendario_ = addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView), QLineEdit::TrailingPosition);
    acaoCalendario_->setText(QStringLiteral("Calendário"));
    acaoCalendario_->setToolTip(QStringLiteral("Calendário"));
    connect(acaoCalendario_, &QAction::triggered, this, &CampoData::abreCalendario);
    connect(calendario_, &QCalendarWidget::clicked, this, [this](QDate d) {
        setData(d);
        menu_->hide();
        setFocus();
    });
}

// A field with no digit at all counts as empty, whatever the mask leaves in the text.
bool CampoData::vazio() const
{
    for (const QChar c : text())
        if (c.isDigit())
            return false;
    return true;
}

std::optional<QDate> CampoData::data() const
{
    if (vazio())
        return std::nullopt;
    // A partly typed field or an impossible day, such as day 31 in a 30-day month, gives an
    // invalid date and throws.
    const QDate d = QDate::fromString(text(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        throw ErroConversao(QStringLiteral("'") + text() + QStringLiteral("' não é uma data válida"));
    return d;
}

void CampoData::setData(std::optional<QDate> data)
{
    // An empty optional or an invalid date clears the field; this is how a null column is shown.
    setText(data && data->isValid() ? data->toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

void CampoData::abreCalendario()
{
    // A read-only or disabled field never opens the calendar.
    if (isReadOnly() || !isEnabled())
        return;
    std::optional<QDate> atual;
    // An unreadable date is no error here: the calendar opens on today instead.
    try {
        atual = data();
    } catch (const ErroConversao &) {
    }
    calendario_->setSelectedDate(atual.value_or(QDate::currentDate()));
    // The popup opens just below the field's left edge.
    menu_->popup(mapToGlobal(QPoint(0, height())));
}

} // namespace tcepe::registers::ui
