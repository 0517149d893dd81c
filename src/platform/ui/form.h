#pragma once
// A form: a persistent object whose properties last the whole run, and whose widgets exist only
// while it is loaded. A derived form builds its controls in buildUi() at every Load; Form_Load
// runs after it. Default instances come from the session (frmX::Default()); result forms and the
// report viewer are made per use.
//
//   class frmX : public ui::Form {
//       Q_OBJECT
//   public:
//       static frmX& Default() { return session::instance<frmX>(); }
//       bool isMdiChild() const override { return true; }
//       QString Answer;                         // a property: survives Unload
//   protected:
//       void buildUi(QWidget* w) override;      // txtName = new QLineEdit(w); … layouts
//       void Form_Load() override;
//   private slots:
//       void cmdSave_Click();
//   private:
//       QLineEdit* txtName = nullptr;           // objectName "txtName"
//   };
#include <QMdiSubWindow>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "platform/session.h"

class QMdiArea;

namespace ui {

namespace testing { class Script; }

// VB measures in twips; 15 twips a pixel.
constexpr int twips(int t)
{
    return (t >= 0 ? t + 7 : t - 7) / 15;
}

// Opens a window maximised; it takes the screen's size as well, so a desktop without a window
// manager fills the screen all the same.
void maximise(QWidget* w);

// Gives a top-level window the size and place of the main window's workspace (its MDI area),
// or of the screen's free area when no main window shows: a window over the program, not over
// the whole screen.
void fitToWorkspace(QWidget* w);

// The size an MDI child's own widget may take and still show whole in the main window's workspace
// (its frame's border and title bar taken off); without a workspace, dialogRoom().
QSize childRoom();
// The size a top-level window's own widget may take on the 1024 x 768 screen the windows are laid
// out for, beside a title bar of 30 and borders of 4 pixels.
QSize dialogRoom();
// Fixes w at its size hint, first narrowing (or shortening) give, a list that scrolls, by what w
// would stand over room.
void fitWithin(QWidget* w, QWidget* give, QSize room);

// The main window's MDI area; children show in it. Without one they show as plain windows.
void setMdiArea(QMdiArea* area);
QMdiArea* mdiArea();

// Says text in the status line of the main window (the window of the MDI area) until the next
// status text; an empty text takes the last one away. Nothing without a main window.
void statusMessage(const QString& text);

class Form : public QObject {
    Q_OBJECT
public:
    Form();
    ~Form() override;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    // Builds the widgets and runs Form_Load, unless already loaded.
    void Load();
    // Asks Form_Unload, then destroys the widgets; false when Form_Unload cancelled.
    bool Unload();
    bool isLoaded() const { return !m_window.isNull(); }
    // The form's widget while loaded, else nullptr.
    QWidget* window() const { return m_window; }

    // MDI child: loads if needed and shows it in the MDI area, or brings an open one forward.
    // Dialog: shows it modeless.
    void Show();
    // Dialogs only: runs the form through the modal runner; read the answer from the form after.
    void ShowModal();

    void setCaption(const QString& caption);
    QString Caption() const { return m_caption; }

    virtual bool isMdiChild() const { return false; }

signals:
    // The widgets are gone (or about to go, when Qt deletes them later).
    void unloaded();

protected:
    // Builds the controls and layouts on w, the form's widget (its objectName is the class name).
    virtual void buildUi(QWidget* w) = 0;
    virtual void Form_Load() {}
    virtual void Form_Unload(bool& cancel) { (void)cancel; }
    // Makes the form's top-level widget at each Load: a plain widget for an MDI child, a dialog
    // otherwise. The main window makes a QMainWindow here.
    virtual QWidget* createWindow();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend void runModal(Form& form);
    friend class testing::Script;
    // Forgets the widgets: no handler of this form runs on them any more.
    void detachWindow();
    // Hides and deletes the widgets without asking Form_Unload.
    void destroyWidgets();

    QString m_caption;
    QPointer<QWidget> m_window;
    QPointer<QMdiSubWindow> m_subWindow;
};

// Every modal show goes through here. Loads the form (Form_Load), shows it application-modal and
// returns once it is unloaded. Under a test script, the script's handler drives it instead.
void runModal(Form& form);

}  // namespace ui
