/*
 * Checks how the main window registers, finds and names components, and how its tables map class
 * names to captions, containers and overlays. The tests use the global FormMain, which outlives
 * each of them, so SetUp and TearDown reset the tab fields and the components made here are freed
 * through one scratch widget. Lookups by class name depend on Q_OBJECT in the small classes below:
 * without it Qt would report the name of the base class. Failures are checked twice, by the empty
 * or -1 result and by the error number in the log.
 */
#include "mainwindow/kinds.h"
#include "mainwindow/main.h"
#include "platform/controls.h"
#include "platform/text.h"
#include "platform/xml.h"
#include "support/harness.h"
#include <QDir>
#include <QListWidget>
#include <QToolButton>
#include <QPointer>
#include <limits>
#include <memory>

namespace {

// Stand-ins with the class names of the real kinds.
class TJPanel : public platform::TPanel {
    Q_OBJECT
public:
    using TPanel::TPanel;
};
// Inherits from TJPanel under a name of its own, to separate checks that go by inheritance from
// checks that go by the exact class name.
class TJMyPanel : public TJPanel {
    Q_OBJECT
public:
    using TJPanel::TJPanel;
};
class TJTabControl : public platform::TPanel {
    Q_OBJECT
public:
    using TPanel::TPanel;
};
// An overlay kind: it is built like the others but must not count as a design component.
class TSelectImage : public platform::TPanel {
    Q_OBJECT
public:
    using TPanel::TPanel;
};

class RegistryTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // The log folder has to exist before a test makes the window log an error.
        QDir().mkpath(nativeDir() + "log");
        // Parent of the components a test makes, so that they can be freed together.
        scratch = std::make_unique<QWidget>();
        FormMain->tabPageFiles.clear();
        // No tab is current at the start of a test; those that need one call openTab.
        FormMain->currentTab = -1;
    }
    void TearDown() override
    {
        scratch.reset(); // frees every component made here; they leave the registry
        FormMain->tabPageFiles.clear();
        FormMain->currentTab = -1;
        // One test points this at a document on its own stack, and the pointer must not outlast
        // that document.
        FormMain->XMLDocumentPage = nullptr;
        ProgramFolderTest::TearDown();
    }

    // Takes two relations: FormMain as owner puts the component into the registry, and the parent
    // widget decides when it is freed. Without a parent it goes under scratch; with one it is
    // freed along with that parent.
    template <class T = platform::TPanel>
    T* make(const QString& name, QWidget* parent = nullptr)
    {
        auto* c = new T(FormMain, parent ? parent : scratch.get());
        c->setName(name);
        return c;
    }
    void openTab(const QString& pageFile)
    {
        // The wanted page sits in the second tab, so a name built from the first tab instead of
        // the current one would start with "page1_" and fail.
        FormMain->tabPageFiles = QStringList{"page1.xml", pageFile};
        FormMain->currentTab = 1;
    }
    QString log() const { return platform::fromGbk(testsupport::readBytes(nativeDir() + "log/log.txt")); }

    // Owns the components of the test. Resetting it in TearDown, before the base class cleans up,
    // empties the registry of them.
    std::unique_ptr<QWidget> scratch;
};

// Two lookups with different reach: getComponent finds widgets, while isExist also counts
// registered objects that are not widgets, such as the document here. Both are case-sensitive.
TEST_F(RegistryTest, LookupIsExactAndBlankNamesNeverExist)
{
    platform::TPanel* button = make("page12_jButton1");
    auto* document = new QObject(scratch.get()); // a page document is owned but no control
    document->setObjectName("XMLDocument1");
    FormMain->insertComponent(document);

    EXPECT_EQ(FormMain->getComponent("page12_jButton1"), button);
    EXPECT_EQ(FormMain->getComponent("page12_jbutton1"), nullptr);
    EXPECT_EQ(FormMain->getComponent("XMLDocument1"), nullptr); // no widget
    // Names are compared as they stand, without trimming, so a leading blank makes another name;
    // names of nothing but white space are not found at all.
    struct {
        const char* name;
        bool exists;
    } const cases[] = {
        {"page12_jButton1", true}, {"XMLDocument1", true}, {"PAGE12_JBUTTON1", false},
        {" page12_jButton1", false}, {"", false},           {"   ", false},
        {"\t\r\n", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormMain->isExist(c.name), c.exists) << '"' << c.name << '"';

    // A component with a blank name never counts, not even by that name.
    auto* blank = new platform::TPanel(FormMain, scratch.get());
    blank->setObjectName("  ");
    EXPECT_FALSE(FormMain->isExist("  "));
}

TEST_F(RegistryTest, FreedComponentsLeaveTheRegistry)
{
    // The second component is a child of the panel, so freeing the panel must take it out of the
    // registry too. Freeing a null pointer must do nothing.
    platform::TPanel* panel = make("page3_jPanel1");
    make("page3_jPanel1_panel1", panel);
    FormMain->freeObject(panel);
    FormMain->freeObject(nullptr);
    EXPECT_FALSE(FormMain->isExist("page3_jPanel1"));
    EXPECT_FALSE(FormMain->isExist("page3_jPanel1_panel1"));
    make("page3_jPanel1"); // a rebuilt part takes its old name again
    EXPECT_TRUE(FormMain->isExist("page3_jPanel1"));
}

TEST_F(RegistryTest, NewComponentNamesFillGapsAcrossAllOpenPages)
{
    // The name is made of the page from the current tab, the prefix of the kind and the smallest
    // free number. With 1 and 3 taken the next is 2, and once that is taken too it is 4.
    openTab("page12.xml");
    EXPECT_EQ(FormMain->newComponentName("TJButton"), "page12_jButton1");
    make("page12_jButton1");
    make("page12_jButton3");
    EXPECT_EQ(FormMain->newComponentName("TJButton"), "page12_jButton2");
    make("page12_jButton2");
    EXPECT_EQ(FormMain->newComponentName("TJButton"), "page12_jButton4");

    openTab("page5.xml");
    // The number follows the prefix directly, so the first TJFramesetOther3 is "jFramesetOther31".
    // A kind without a prefix leaves just the page and the number, "page5_1".
    struct {
        const char* kind;
        const char* name;
    } const cases[] = {
        {"TJCallout", "page5_jJCallout1"},
        {"TJFramesetOther3", "page5_jFramesetOther31"},
        {"TJUnknown", "page5_1"},
        {"", "page5_1"},
        {"tjbutton", "page5_1"}, // kinds are case-sensitive
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormMain->newComponentName(c.kind), c.name) << c.kind;
}

TEST_F(RegistryTest, NoTabGivesAnEmptyNameAndLogs201)
{
    // The current tab is -1 after SetUp, so there is no page file to take the prefix from. The
    // call must log the error and give an empty name instead of failing.
    EXPECT_EQ(FormMain->newComponentName("TJButton"), "");
    EXPECT_TRUE(log().contains("error: 201\r\nEListError\r\n")) << log().toStdString();
}

TEST_F(RegistryTest, FormAndDocumentNamesTakeTheSmallestFreeNumber)
{
    make<platform::TForm>("jForm1");
    make<platform::TForm>("jForm3");
    // A plain object is enough, because taken names are looked up among the registered objects
    // whether or not they are widgets.
    auto* document = new QObject(scratch.get());
    document->setObjectName("XMLDocument1");
    FormMain->insertComponent(document);
    // Each base name is counted by itself: jForm has a gap at 2, while XMLDocument has just 1
    // taken and also goes on with 2.
    EXPECT_EQ(FormMain->uniqueComponentName("jForm"), "jForm2");
    EXPECT_EQ(FormMain->uniqueComponentName("XMLDocument"), "XMLDocument2");
}

TEST_F(RegistryTest, NamesRunOutAsEmptyNotAsATakenName)
{
    // Without the check the 90,001st form would be handed "jForm90000", which another form has.
    for (int n = 1; n <= 90000; ++n) {
        // Plain objects instead of forms, as the name alone makes a number taken. The loop uses up
        // the numbers from 1 to 90000.
        auto* holder = new QObject(scratch.get());
        holder->setObjectName(QStringLiteral("jForm%1").arg(n));
        FormMain->insertComponent(holder);
    }
    // The caller gets an empty name and has to check for it; a name that is already in use must
    // not be handed out.
    EXPECT_EQ(FormMain->uniqueComponentName("jForm"), "");
    EXPECT_TRUE(log().contains("error: 202\r\nEComponentError\r\n")) << log().toStdString();
}

TEST_F(RegistryTest, OwnerOfAPartIsNamedByTheFirstTwoFields)
{
    make<TJTabControl>("page3_jTabControl2");
    make<TJPanel>("page3_jPanel1");
    // A part's name is cut at the underscores and its first two fields name the owner:
    // "page3_jTabControl2_sheet1" leads to page3_jTabControl2, whose class is returned. Form names
    // give "jFormRoot", and an owner that is not registered gives an empty text.
    struct {
        const char* name;
        const char* owner;
    } const cases[] = {
        {"jForm2", "jFormRoot"},
        {"page3_jPanel1", "TJPanel"},
        {"page3_jTabControl2_sheet1", "TJTabControl"},
        {"page3_jTabControl2_TabButton_0", "TJTabControl"},
        {"page3_jPanel9", ""},
        {"PanelPage", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormMain->getParentClassName(c.name), c.owner) << c.name;
}

TEST_F(RegistryTest, CaptionAndClassTablesGoBothWaysExceptFramesetCaptions)
{
    int captions = 0;
    for (const kinds::KindInfo& k : kinds::all()) {
        const QString cls = QString::fromUtf8(k.className), cap = QString::fromUtf8(k.caption);
        EXPECT_EQ(FormMain->classNameToCaption(cls), cap);
        // Frameset captions have no way back to a class and are skipped here, so the round trip is
        // checked just for captions that give a class.
        if (!FormMain->captionToClassName(cap).isEmpty()) {
            EXPECT_EQ(FormMain->captionToClassName(cap), cls);
            ++captions;
        }
    }
    // Without this count the loop would also pass if no caption gave a class at all. A new kind
    // with a caption that leads back changes the number.
    EXPECT_EQ(captions, 77);
    EXPECT_EQ(FormMain->captionToClassName("左右框架"), "");
    EXPECT_EQ(FormMain->classNameToCaption("TJFramesetLeftRight"), "左右框架");
    EXPECT_EQ(FormMain->captionToClassName("标注"), "TJCallout");
    // A trailing blank in the caption, or other case in the class name below, is no match: both
    // directions compare exactly.
    EXPECT_EQ(FormMain->captionToClassName("按钮 "), "");
    EXPECT_EQ(FormMain->classNameToCaption("TJbutton"), "");
    EXPECT_EQ(FormMain->classNamePrefix("TJCallout"), "jJCallout");
    EXPECT_EQ(FormMain->classNamePrefix("TJFramesetOther3"), "jFramesetOther3");
    EXPECT_EQ(FormMain->classNamePrefix("TPanel"), "");
}

TEST_F(RegistryTest, KindTablesAnswerByExactClassName)
{
    // One row holds the answers of three separate lookups for the same class name. Unknown names
    // and wrong case give false, false and 0 rather than an error.
    struct {
        const char* cls;
        bool container;
        bool overlay;
        int frames;
    } const cases[] = {
        {"TJPanel", true, false, 0},
        {"TJTable", true, false, 0},
        {"TJCallout", true, false, 0},
        {"TJButton", false, false, 0},
        {"TJNavigation", false, false, 0},
        {"TJMyPanel", false, false, 0}, // a derived class is no container by name
        {"TSelectImage", false, true, 0},
        {"TMultiSelectImage", false, true, 0},
        {"TMoMulti", false, false, 0},
        {"TJFramesetOther7", false, false, 3},
        {"TJFramesetOther9", false, false, 6},
        {"TJFramesetLeftRight", false, false, 2},
        {"tjpanel", false, false, 0},
        {"", false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cls);
        EXPECT_EQ(FormMain->isContainer(c.cls), c.container);
        EXPECT_EQ(FormMain->isSignsComponent(c.cls), c.overlay);
        EXPECT_EQ(FormMain->framesetFrameCount(c.cls), c.frames);
    }
    // Adds 1 for each kind that is a container, so the total also covers kinds that are not listed
    // above.
    int containers = 0;
    for (const kinds::KindInfo& k : kinds::all())
        containers += FormMain->isContainer(QString::fromUtf8(k.className));
    EXPECT_EQ(containers, 32);
}

// Here inheritance counts: TJMyPanel is a design component through TJPanel, although isContainer,
// which goes by the exact name, says no to it. Overlays, plain panels, objects that are no widgets
// and null are refused.
TEST_F(RegistryTest, DesignComponentsIncludeDerivedClasses)
{
    auto* derived = make<TJMyPanel>("page1_jMyPanel1");
    auto* overlay = make<TSelectImage>("page1_select");
    auto* plain = make("page1_plain");
    QObject object;
    EXPECT_TRUE(FormMain->isDesignComponent(derived));
    EXPECT_FALSE(FormMain->isContainer(derived->className()));
    EXPECT_FALSE(FormMain->isDesignComponent(overlay));
    EXPECT_FALSE(FormMain->isDesignComponent(plain));
    EXPECT_FALSE(FormMain->isDesignComponent(&object));
    EXPECT_FALSE(FormMain->isDesignComponent(nullptr));
}

TEST_F(RegistryTest, ComponentTypeComesFromTheCurrentPageDocument)
{
    platform::XmlDocument page;
    // The second entry has the element name "odd" but carries the name page1_jButton1, and it
    // stands before the element called page1_jButton1. The search goes by the name child, so it
    // must give TJButton and not TJLink.
    page.loadFromText("<page><nameList/><componet>"
                      "<page1_jPanel1><name>page1_jPanel1</name><type>TJPanel</type></page1_jPanel1>"
                      "<odd><name>page1_jButton1</name><type>TJButton</type></odd>"
                      "<page1_jButton1><name>page1_jButton1</name><type>TJLink</type></page1_jButton1>"
                      "<page1_jEdit1><name>page1_jEdit1</name></page1_jEdit1>"
                      "</componet></page>");
    // The window just borrows the document, so the pointer has to be taken back before the
    // document goes out of scope.
    FormMain->XMLDocumentPage = &page;
    struct {
        const char* name;
        const char* type;
    } const cases[] = {
        {"page1_jPanel1", "TJPanel"},
        {"page1_jButton1", "TJButton"}, // the first entry with that name, whatever its element is called
        {"page1_jEdit1", ""},
        {"page1_jpanel1", ""},
        {"page1_jMissing1", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormMain->getComponentType(c.name), c.type) << c.name;
    FormMain->XMLDocumentPage = nullptr;
    // Without a document the answer is the same empty text as for an unknown name, but this case
    // is logged.
    EXPECT_EQ(FormMain->getComponentType("page1_jPanel1"), "");
    EXPECT_TRUE(log().contains("error: 224\r\nEAccessError\r\n")) << log().toStdString();
}

TEST_F(RegistryTest, ClearingThePaletteKeepsTheLibraryLists)
{
    // The palette buttons and lists used below need the panes to have been created.
    FormMain->createPanes();
    QList<QToolButton*> buttons{FormMain->SpeedButtonNormal, FormMain->SpeedButtonFrame, FormMain->SpeedButtonGroup,
                                FormMain->SpeedButtonCustom};
    // The window is shared with other tests, so the state of the buttons and lists is saved here
    // and put back at the end.
    QList<bool> wasEnabled;
    for (QToolButton* b : buttons) {
        wasEnabled.append(b->isEnabled());
        // Enabled first, so that finding the buttons disabled later shows that clearPalette did
        // it.
        b->setEnabled(true);
    }
    // The order matters: the lists are put back by index at the end of the test.
    const QStringList keep[] = {FormMain->paletteNormalNames, FormMain->paletteFrameNames,
                                FormMain->paletteGroupTypes, FormMain->paletteCustomNames};
    FormMain->ListViewComponent->addItems({"按钮", "文本"});
    FormMain->paletteNormalNames = QStringList{"按钮", "文本"};
    FormMain->paletteFrameNames = QStringList{"左右框架"};
    FormMain->paletteGroupTypes = QStringList{"group1"};
    FormMain->paletteCustomNames = QStringList{"custom1"};

    FormMain->clearPalette();
    // The shown items and the normal and frame names are cleared, while the group and custom lists
    // must survive.
    EXPECT_EQ(FormMain->ListViewComponent->count(), 0);
    EXPECT_TRUE(FormMain->paletteNormalNames.isEmpty());
    EXPECT_TRUE(FormMain->paletteFrameNames.isEmpty());
    EXPECT_EQ(FormMain->paletteGroupTypes, QStringList{"group1"});
    EXPECT_EQ(FormMain->paletteCustomNames, QStringList{"custom1"});
    for (QToolButton* b : buttons)
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();

    // Reached even if a check above fails, because EXPECT does not leave the test; an ASSERT in
    // between could skip it.
    for (int i = 0; i < buttons.size(); ++i)
        buttons[i]->setEnabled(wasEnabled[i]);
    FormMain->paletteNormalNames = keep[0];
    FormMain->paletteFrameNames = keep[1];
    FormMain->paletteGroupTypes = keep[2];
    FormMain->paletteCustomNames = keep[3];
}

TEST_F(RegistryTest, StrToIntOrMinusOne)
{
    // Accepts digits with an optional minus sign and nothing else: blanks, line ends and a plus
    // sign give -1. The smallest int must still pass.
    struct {
        const char* text;
        int value;
    } const cases[] = {
        {"42", 42}, {"-7", -7}, {"0", 0}, {"-2147483648", std::numeric_limits<int>::min()}, {"", -1}, {" 42", -1},
        {"4 2", -1}, {"42\r\n", -1}, {" \t", -1}, {"4a", -1}, {"-", -1}, {"+5", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormMain->strToIntOrMinusOne(c.text), c.value) << '"' << c.text << '"';
    // Text of the wrong form is turned down before any conversion, so it leaves no entry in the
    // log.
    EXPECT_FALSE(log().contains("error: 85"));
    // Has the right form but does not fit an int, so the conversion itself fails: again -1, but
    // this time logged as error 85.
    EXPECT_EQ(FormMain->strToIntOrMinusOne("99999999999"), -1);
    EXPECT_TRUE(log().contains("error: 85\r\nEConvertError\r\n")) << log().toStdString();
}

} // namespace

#include "registry_test.moc"
