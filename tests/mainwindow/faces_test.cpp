#include "faces/openpage.h"
#include "faces/openproject.h"
#include "faces/palette.h"
#include "faces/program.h"
#include "faces/selection.h"
#include "mainwindow/main.h"
#include "support/harness.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

// The window each face's global stands for (a face of no window: nullptr).
void expectFacesOf(const TFormMain* window)
{
    EXPECT_EQ(static_cast<TFormMain*>(Program), window);
    EXPECT_EQ(static_cast<TFormMain*>(OpenProject), window);
    EXPECT_EQ(static_cast<TFormMain*>(OpenPage), window);
    EXPECT_EQ(static_cast<TFormMain*>(Selection), window);
    EXPECT_EQ(static_cast<TFormMain*>(Palette), window);
}

// Benchmarks keep several windows and point FormMain at the one they drive: the faces
// must follow FormMain, not the window built last, or the folders behind the faces
// would work on another window than the one the caller set.
TEST(Faces, FollowFormMainNotTheWindowBuiltLast)
{
    testsupport::ensureGlobalForms();
    TFormMain* first = FormMain;
    expectFacesOf(first);

    auto second = std::make_unique<TFormMain>();
    expectFacesOf(first);

    FormMain = second.get();
    expectFacesOf(second.get());
    FormMain = nullptr;
    expectFacesOf(nullptr);

    FormMain = first;
    second.reset(); // a window not in use takes nothing with it
    expectFacesOf(first);
}

// The window in use lets go of FormMain when it goes, and of its faces with it.
TEST(Faces, GoWithTheWindowInUse)
{
    testsupport::ensureGlobalForms();
    TFormMain* first = FormMain;
    auto second = std::make_unique<TFormMain>();
    FormMain = second.get();
    second.reset();
    EXPECT_EQ(static_cast<TFormMain*>(FormMain), nullptr);
    expectFacesOf(nullptr);
    FormMain = first;
    expectFacesOf(first);
}

} // namespace
