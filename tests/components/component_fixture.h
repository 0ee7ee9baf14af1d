#pragma once
#include "components/UnitDialogBase.h"
#include "mainwindow/main.h"
#include "support/harness.h"
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>

// Components created on a shown host widget, owned by FormMain as on a canvas.
class ComponentTest : public ProgramFolderTest {
protected:
    explicit ComponentTest(QSize hostSize = QSize(600, 400)) : hostSize(hostSize) {}

    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        host = std::make_unique<QWidget>();
        host->resize(hostSize);
        host->show(); // resizes reach shown panels only
    }
    void TearDown() override
    {
        FormMain->projectFrame = QStringLiteral("html5");
        host.reset();
        if (canvasOpen) {
            FormMain->currentTab = -1;
            FormMain->tabSelections.clear();
        }
        ProgramFolderTest::TearDown();
    }

    // Selecting reaches the component list and the open tab's selection.
    void openCanvas()
    {
        if (!FormMain->TreeViewList)
            FormMain->createPanes();
        FormMain->projectFrame = QStringLiteral("html5");
        FormMain->selectedNames.clear();
        FormMain->currentTab = 0;
        FormMain->tabSelections = QStringList{QString()};
        canvasservices::openedPopupKinds().clear();
        canvasOpen = true;
    }

    template <class T>
    T* make(int w, int h)
    {
        auto* c = new T(FormMain, host.get());
        c->setBounds(0, 0, w, h);
        return c;
    }

    std::unique_ptr<QWidget> host;

private:
    QSize hostSize;
    bool canvasOpen = false;
};
