// The picture window `TFrmHelp` ("HELP") that January's export shows after its reminder: how
// the cash account is related in SAGRES. The program ships the picture; the window names a
// picture file it can't read.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace tcepe::sagres::ui {

// The picture's file: SAGRES_CONTA_CAIXA.PNG in the program's folder when there is one, else the
// picture the program ships (a Qt resource).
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
