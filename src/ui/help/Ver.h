#pragma once

#include <QDialog>

class QPushButton;

// The version dialog: the program's name, version and credits. Modal; "OK",
// Enter, space and the close box close it, Escape does not. Its labels and
// button are made just before it is first shown, so that the program's start
// does not wait for their fonts.
class TVerDlg : public QDialog
{
    Q_OBJECT

public:
    explicit TVerDlg(QWidget* parent = nullptr);

    // Shows the dialog modally (centred over mainWindow the first time, later
    // where it was left) and returns when it is closed.
    void showModalOver(const QWidget& mainWindow);

    void OKBtnClick();

    // Makes the controls before the dialog is first shown.
    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createControls();

    bool m_controlsCreated{};
    bool m_placed{};
};
