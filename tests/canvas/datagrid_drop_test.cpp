#include "components/UnitDataGrid.h"
#include "drop/drop_fixture.h"
#include "support/windowmouse.h"
#include <QHeaderView>
#include <QTableWidget>

// A data grid dragged from the palette with the mouse, through the top-level window,
// in every framework whose palette offers it.

namespace {

namespace wm = testsupport::windowmouse;
class DataGridDropTest : public DropTest, public ::testing::WithParamInterface<const char*> {};

// Without the mend the grid's columns kept Qt's default width of 100 while the drop
// sized the grid for the old 64-pixel columns: of three columns two showed.
TEST_P(DataGridDropTest, ADroppedGridShowsItsTitleRowAndEveryColumn)
{
    const char* framework = GetParam();
    openProject(QLatin1String(framework));
    const struct {
        int rows, cols;
    } sizes[] = {{3, 3}, {20, 6}};
    for (const auto& size : sizes) {
        pick(QStringLiteral("数据表格"));
        QListWidget* palette = w->ListViewComponent;
        const QPoint entry = palette->visualItemRect(palette->currentItem()).center();
        QWidget* target = page();
        platform::ui::queueDrag([target](const QMimeData* data) {
            wm::dropOn(target, {40, 40}, data);
            QCoreApplication::sendPostedEvents(); // the rows-and-columns dialog opens after the drop
        });
        answerGridDialog(size.rows, size.cols);
        const QStringList before = names();
        wm::press(palette->viewport(), entry);
        wm::move(palette->viewport(), entry + QPoint(12, 0));
        wm::release(palette->viewport(), entry + QPoint(12, 0));
        QStringList added = names();
        for (const QString& n : before)
            added.removeOne(n);
        ASSERT_EQ(added.size(), 1) << framework;
        auto* grid = qobject_cast<TJDataGrid*>(control(added.first()));
        ASSERT_NE(grid, nullptr) << framework;
        QTableWidget* table = grid->grid;
        const QRect view = table->viewport()->rect();
        const std::string what = std::string(framework) + " " + std::to_string(size.rows) + "x" + std::to_string(size.cols);
        ASSERT_EQ(table->columnCount(), size.cols) << what;
        for (int c = 0; c < size.cols; ++c) {
            const QRect title = table->visualRect(table->model()->index(1, c)); // below the empty fixed row
            EXPECT_TRUE(view.contains(title)) << what << " column " << c << " at " << title.x() << "," << title.y() << " "
                                              << title.width() << "x" << title.height() << " in " << view.width() << "x"
                                              << view.height() << " of " << grid->width() << "x" << grid->height();
        }
        EXPECT_EQ(grid->colWidth(0), 64) << what;
        EXPECT_EQ(value(added.first(), QStringLiteral("colCount")), QString::number(size.cols)) << what;
    }
}

// The frameworks whose palette offers the data grid.
INSTANTIATE_TEST_SUITE_P(Frameworks, DataGridDropTest, ::testing::Values("html5", "Jquery", "Ext4.1", "Bootstrap"),
                         [](const auto& info) { return std::string(info.param == std::string("Ext4.1") ? "Ext41" : info.param); });

} // namespace
