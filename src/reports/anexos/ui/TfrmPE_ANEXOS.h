// The annex menu window: the reference month, the free period, the (hidden) link filter and the
// list of the 26 reports with their check marks; a click runs the menu's rules, then the row's
// registered dialog, or else its registered report straight to the preview.
// TFrmAnexo_I chooses the variant of Annex I and previews it.
#pragma once

#include "reports/anexos/AnexoI.h"
#include "reports/anexos/ui/DialogosAnexos.h"
#include "reports/engine/PageModel.h"

#include <QDialog>
#include <QWidget>

#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace tcepe {
class Tdm;
}

namespace tcepe::reports::ui {

class TFrmAnexo_I : public QDialog {
    Q_OBJECT
public:
    TFrmAnexo_I(Tdm &dm, Periodo periodo, MostraRelatorio mostra, QWidget *parent = nullptr);

    QRadioButton *rd[3];
    QPushButton *btnprint;

private:
    void btnprintClick();

    Tdm &dm_;
    Periodo periodo_;
    MostraRelatorio mostra_;
};

class TfrmPE_ANEXOS : public QWidget {
    Q_OBJECT
public:
    explicit TfrmPE_ANEXOS(Tdm &dm, QWidget *parent = nullptr);
    void setMostraRelatorio(MostraRelatorio mostra) { mostra_ = std::move(mostra); }
    // How a dialog report window is shown (exec by default); tests drive it instead.
    void setAbreDialogo(std::function<void(QDialog &)> abre) { abreDialogo_ = std::move(abre); }

    QComboBox *cbMesRef;
    QLineEdit *evDTINI;
    QLineEdit *evDTFIM;
    QGroupBox *GroupBox2;
    QLineEdit *edVingrupo;
    QLineEdit *edVinCodigo;
    QPushButton *btnconsultaPre;
    QLabel *LGRUPO;
    QLabel *LCODIGO;
    QTreeWidget *ListView1;

    void ListView1Click(int linha);
    void edVingrupoExit();
    void edVinCodigoExit();
    void btnconsultaPreClick();
    // How the link picker is shown (exec by default); tests drive it instead. True for "Ok".
    void setAbrePesquisa(std::function<bool(QDialog &)> abre) { abrePesquisa_ = std::move(abre); }

private:
    void evDTINIExit();
    int ano() const;

    Tdm &dm_;
    MostraRelatorio mostra_;
    std::function<void(QDialog &)> abreDialogo_;
    std::function<bool(QDialog &)> abrePesquisa_;
};

} // namespace tcepe::reports::ui
