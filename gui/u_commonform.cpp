#include "u_commonform.h"

#include "_common.h"
#include "tal_about.h"
#include "tal_dialogs.h"
#include "tal_docs.h"
#include "tal_scr.h"
#include "tal_sys_qt.h"
#include "u_disclaimer.h"
#include "u_units_menu.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>

namespace {
// Height in pixels of the status bar and of each of its boxes.
constexpr int kStatusHeight = 23;
} // namespace

// The client is both the central widget and the status bar's parent, so the bar is placed in the
// client's coordinates; the window starts at the client's designed size, and every units change
// reaches UnitsChanged.
TCommonForm::TCommonForm(const QString& formName, const QString& statusBarName, QSize clientSize)
    : client(new QWidget(this)), myStatusBar(new QWidget(client)) {
    setObjectName(formName);
    setCentralWidget(client);
    client->setObjectName("client");
    client->resize(clientSize);
    resize(clientSize);

    connect(&TUnitsNotifier::Instance(), &TUnitsNotifier::unitsChanged, this,
            [this] { UnitsChanged(); });

    myStatusBar->setObjectName(statusBarName);
    Status0 = MakeStatusBox("Status0", "License", ToQt(COM_HINT_EULA));
    Status1 = MakeStatusBox("Status1", ToQt(COM_COPYRIGHT), ToQt(COM_HINT_COPYRIGHT));
    Status2 = MakeStatusBox("Status2", "Version", ToQt(COM_APPVERSION));
    Status0->setAccessibleName("License");
    Status1->setAccessibleName("Copyright");
    Status2->setAccessibleName("Version");
}

QLineEdit* TCommonForm::MakeStatusBox(const QString& name, const QString& text,
                                      const QString& hint) {
    auto* box = new QLineEdit(text, myStatusBar);
    box->setObjectName(name);
    box->setToolTip(hint);
    box->setAlignment(Qt::AlignCenter);
    box->setReadOnly(true);
    // The boxes never take the keyboard focus, so they show no caret, yet they stay
    // clickable.
    box->setFocusPolicy(Qt::NoFocus);
    box->setContextMenuPolicy(Qt::NoContextMenu);
    box->setStyleSheet("QLineEdit { background: palette(window); }");
    box->installEventFilter(this);
    return box;
}

// Keeps the bar at least three boxes wide. If COM_VERBAR were 100 and the client 250 wide, the
// window grows to 300 plus its frame, and the boxes sit at 0, 100 and 200, the middle one 100
// wide.
void TCommonForm::AdjustStatusBar() {
    int width = client->width();
    if (width < 3 * COM_VERBAR) {
        resize(3 * COM_VERBAR + (this->width() - width), height());
        width = 3 * COM_VERBAR;
    }
    myStatusBar->setGeometry(0, client->height() - kStatusHeight, width, kStatusHeight);
    Status0->setGeometry(0, 0, COM_VERBAR, kStatusHeight);
    Status1->setGeometry(COM_VERBAR, 0, width - 2 * COM_VERBAR, kStatusHeight);
    Status2->setGeometry(width - COM_VERBAR, 0, COM_VERBAR, kStatusHeight);
}

void TCommonForm::AddHintsMenu(QMenu* help) {
    QMenu* hints = help->addMenu("Hints");
    hints->menuAction()->setObjectName("miHints");
    miShow = hints->addAction("Show");
    miShow->setObjectName("miShow");
    miHide = hints->addAction("Hide");
    miHide->setObjectName("miHide");
    miShow->setCheckable(true);
    miHide->setCheckable(true);
    connect(miShow, &QAction::triggered, this, [this] { SetHints(miShow, miHide, true); });
    connect(miHide, &QAction::triggered, this, [this] { SetHints(miShow, miHide, false); });
}

void TCommonForm::ShowModal() {
    setWindowModality(Qt::ApplicationModal);
    // A local event loop blocks the caller until closeEvent emits closed, so ShowModal returns
    // only once FormCloseQuery has allowed the close.
    QEventLoop loop;
    connect(this, &TCommonForm::closed, &loop, &QEventLoop::quit);
    show();
    loop.exec();
}

void TCommonForm::RunModalChild(TCommonForm* child) {
    // QPointer turns null if the focused control is destroyed while the child runs, so no deleted
    // widget gets the focus back.
    QPointer<QWidget> focus = focusWidget();
    child->ShowModal();
    ModalChildClosed(focus);
}

int TCommonForm::RunModalChild(QDialog& child, const AfterClose& afterClose) {
    QPointer<QWidget> focus = focusWidget();
    int result = child.exec();
    // With no afterClose, or one returning true for the result, the form refreshes and
    // reactivates; an afterClose returning false leaves that to the caller, and the result is
    // still returned.
    if (!afterClose || afterClose(result))
        ModalChildClosed(focus);
    return result;
}

void TCommonForm::ModalChildClosed(const QPointer<QWidget>& focus) {
    SetHints(miShow, miHide, HintsShown());
    // Skipped while an activation is running, so a child opened by FormActivate does not start
    // FormActivate again when it closes.
    if (!activating_)
        Activate();
    TakeBackFocus(focus);
}

// Some window systems activate no window when a modal one closes (Windows, where the
// child is a window of its own): this one takes the keys back itself, on the control that
// had them, unless the activation sequence opened another window meanwhile.
void TCommonForm::TakeBackFocus(const QPointer<QWidget>& focus) {
    QWidget* modal = QApplication::activeModalWidget();
    if (!isVisible() || (modal != nullptr && modal != this))
        return;
    raise();
    activateWindow();
    // The saved control gets the focus only if it still exists and can take it.
    if (focus != nullptr && focus->isVisible() && focus->isEnabled())
        focus->setFocus(Qt::ActiveWindowFocusReason);
}

void TCommonForm::Activate() {
    activating_ = true;
    // The guard clears the flag even if FormActivate throws, so later child closings can activate
    // again.
    auto done = qScopeGuard([this] { activating_ = false; });
    FormActivate();
}

void TCommonForm::Status0Click() {
    if (!ShowEULA())
        tal_dialogs::Message("Website not available");
}

void TCommonForm::Status1Click() {
    Tfm_Disclaimer fm_Disclaimer;
    RunModalChild(fm_Disclaimer);
}

void TCommonForm::miAboutClick() {
    REPLACEMENTDATA = COM_APP_DESC;
    THISCOPYRIGHT = COM_COPYRIGHT;
    Tfm_About fm_About;
    RunModalChild(fm_About);
}

void TCommonForm::miGuideClick() {
    ShowUserGuide(DocumentFolders());
}

void TCommonForm::FormChangeBounds() {
    FitForm(this);
}

void TCommonForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    FormChangeBounds();
    // Fitting, centring and the first activation happen on the first show only; later shows just
    // refit the bounds.
    if (activated_)
        return;
    activated_ = true;
    FitScreen();
    CentreOnScreen();
    // The first activation runs once the window is on the screen, so that any box it
    // shows appears over it.
    QTimer::singleShot(0, this, [this] { Activate(); });
}

void TCommonForm::FitScreen() {
    WindowFit fit = FitOnScreen(this);
    // When the client does not fit, it moves into a scroll area before the window takes the fitted
    // size.
    if (fit.scrolls) {
        ScrollClient();
        // The window's least size is the layout's, which the scroll area makes small.
        layout()->activate();
    }
    resize(fit.size.width, fit.size.height);
}

// The client keeps its designed size and scrolls inside the window.
void TCommonForm::ScrollClient() {
    auto* scroller = new QScrollArea;
    scroller->setObjectName("scClient");
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    scroller->setWidget(takeCentralWidget());
    setCentralWidget(scroller);
}

void TCommonForm::CentreOnScreen() {
    QScreen* screen = this->screen();
    if (screen == nullptr)
        return;
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

void TCommonForm::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    FormChangeBounds();
}

void TCommonForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FormResize();
    FormChangeBounds();
}

void TCommonForm::closeEvent(QCloseEvent* event) {
    // Ignored until the close query allows it, so that an error raised by the query
    // keeps the window open.
    event->ignore();
    if (!FormCloseQuery())
        return;
    event->accept();
    emit closed();
}

bool TCommonForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == Status0)
            Status0Click();
        else if (watched == Status1)
            Status1Click();
    }
    // The event is passed on, so the boxes still receive the release themselves.
    return QMainWindow::eventFilter(watched, event);
}
