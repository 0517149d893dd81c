// Where a message stands: over the middle of the window that raised it, a child of the main
// window or a dialog, with no window manager to place it.
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/ui/placement.h"

namespace {

struct Case {
    const char* name;
    QPoint childAt;  // the raising child's place in the main window's area
};

TEST(UiPlacement, MessagesStandOverTheMiddleOfTheWindowThatRaisedThem)
{
    QMainWindow main;
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    main.setGeometry(0, 0, 1024, 768);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));

    const std::vector<Case> cases{
        {"a child in the middle", {300, 200}},
        {"a child at the top-left corner", {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* edit = new QLineEdit;
        QMdiSubWindow* child = area->addSubWindow(edit);
        child->setGeometry(QRect(c.childAt, QSize(400, 300)));
        child->show();
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        area->setActiveSubWindow(child);
        edit->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), edit);
        EXPECT_EQ(ui::raisingWindow(), child);

        QWidget box;
        box.resize(200, 100);
        ui::centreOn(&box, ui::raisingWindow());
        const QRect over(child->mapToGlobal(QPoint(0, 0)), child->size());
        EXPECT_EQ(box.frameGeometry().center(), over.center());
        delete child;
    }
}

TEST(UiPlacement, ADialogRaisesItsOwnMessagesAndTheyKeepToTheScreen)
{
    QWidget dialog;
    auto* edit = new QLineEdit(&dialog);
    dialog.setGeometry(QRect(QPoint(0, 0), QSize(120, 60)));
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    edit->setFocus();
    EXPECT_EQ(ui::raisingWindow(), &dialog);

    // Larger than the dialog at the screen's corner: centred, it would start off the screen.
    QWidget box;
    box.resize(300, 200);
    ui::centreOn(&box, &dialog);
    const QRect screen = dialog.screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(box.frameGeometry())) << box.frameGeometry().x() << "," << box.frameGeometry().y();
    EXPECT_EQ(box.frameGeometry().topLeft(), screen.topLeft());

    dialog.hide();
    QApplication::setActiveWindow(nullptr);
    EXPECT_EQ(ui::raisingWindow(), nullptr);
}

}  // namespace
