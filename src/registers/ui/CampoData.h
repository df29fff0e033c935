// A date field of the registers: typed as dd/mm/yyyy or picked from a calendar, and empty
// when no date is given (the periods' end date may stay empty).
#pragma once

#include <QDate>
#include <QLineEdit>

#include <optional>

class QCalendarWidget;
class QMenu;

namespace tcepe::registers::ui {

class CampoData : public QLineEdit {
    Q_OBJECT
public:
    explicit CampoData(QWidget *parent = nullptr);

    // None when nothing is typed; throws ErroConversao when what is typed is not a date.
    std::optional<QDate> data() const;
    void setData(std::optional<QDate> data);
    bool vazio() const;

    // The calendar button's action (opens the month of the date typed, or of today).
    QAction *acaoCalendario() const { return acaoCalendario_; }
    QCalendarWidget *calendario() const { return calendario_; }

private:
    void abreCalendario();

    QAction *acaoCalendario_;
    QMenu *menu_;
    QCalendarWidget *calendario_;
};

} // namespace tcepe::registers::ui
