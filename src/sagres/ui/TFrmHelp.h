// The picture window `TFrmHelp` ("HELP") that January's export shows after its reminder: how
// the cash account is related in SAGRES. The picture is a file of the installation; the window
// names it when it is missing.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace tcepe::sagres::ui {

// The picture's file in the program's folder.
QString arquivoFiguraContaCaixa(const QString &pastaPrograma);

class TFrmHelp : public QDialog {
    Q_OBJECT
public:
    explicit TFrmHelp(const QString &arquivoFigura, QWidget *parent = nullptr);

    QLabel *figura() const { return figura_; }
    QPushButton *btnOk() const { return btnOk_; }

private:
    QLabel *figura_;
    QPushButton *btnOk_;
};

} // namespace tcepe::sagres::ui
