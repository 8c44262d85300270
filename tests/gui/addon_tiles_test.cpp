/*
 * Exercises the launcher window's addon tiles from the outside: archives are written into the
 * current folder, the window is opened and scanned through the fixture, and the widgets that
 * result are clicked, typed at, measured and read through the accessibility interface. Helpers
 * encode pictures, patch archives and read the process's peak memory, so that each case makes its
 * own input. Tiles follow the order of the file names, which is why tests can address them by
 * index and why the names sort as they do. The checks after scan() expect a finished build; tests
 * that look into a running build click the scan button themselves or hook a timer or signal before
 * they scan.
 */
#include "core/addons/tile_picture.h"
#include "core/text/text_rules.h"
#include "gui/addons/addon_preview.h"
#include "gui/addons/addon_scanner.h"
#include "gui/addons/addon_tile.h"
#include "gui/addons/addon_tiles_panel.h"
#include "gui/addons/preview_image_loader.h"
#include "gui/addons/tiles_scroll_area.h"
#include "gui/image_control.h"
#include "gui/screen_area.h"
#include "launcher_window_fixture.h"
#include "noisy_picture.h"
#include "preview_shown.h"
#include "support/qt_printing.h"
#include "support/zip_fixture.h"

#include <QAccessible>
#include <QBuffer>
#include <QCheckBox>
#include <QDataStream>
#include <QImageWriter>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>

#include <zlib.h>

namespace {

// The format decides the bytes, whatever name they are stored under later: some tests put PNG
// bytes into a ".jpg" member. Where a test compares an exact colour it asks for PNG, because JPEG
// is lossy and can return a slightly different one.
QByteArray pictureBytes(QSize size, const char* format, QColor colour = Qt::darkCyan)
{
    // The constructor leaves the pixels uninitialised, so the fill is what makes the bytes the
    // same on each run.
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return buffer.data();
}

// Goes through QImageWriter because QImage::save() has no switch for progressive scans. Apart from
// that the result is a one-colour JPEG like those of pictureBytes().
QByteArray progressiveJpeg(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "JPG");
    writer.setProgressiveScanWrite(true);
    writer.write(image);
    return buffer.data();
}

// The JPEG with 128 KB of comment segments in front of its frame.
QByteArray withLongComments(const QByteArray& jpeg)
{
    QByteArray comments;
    // A JPEG segment states its length in 16 bits, so one segment cannot hold all the text. Two of
    // them, each with a marker and a length of 2 bytes and 65000 bytes of text, add 2 x 65004 =
    // 130008 bytes.
    for (int segment = 0; segment < 2; ++segment) {
        const QByteArray text(65000, 'c');
        // The length counts its own two bytes but not the marker: 65002 here. QDataStream writes
        // big-endian unless told otherwise, which is the order JPEG wants. The stream is opened
        // for appending so that the second segment follows the first instead of overwriting it.
        QDataStream(&comments, QIODevice::Append)
            << quint8(0xFF) << quint8(0xFE) << quint16(text.size() + 2);
        comments += text;
    }
    // The first two bytes are the start-of-image marker and have to stay in front; everything
    // after them moves behind the comments.
    return jpeg.left(2) + comments + jpeg.mid(2);
}

// A black PNG of one bit per pixel, written row by row: a picture of any
// size costs the test no more than its few compressed bytes.
QByteArray blackPng(QSize size)
{
    // Wraps data as one PNG chunk: length, type, data, checksum. The length covers the data alone
    // while the checksum covers type and data, hence the separate body. An empty chunk such as
    // IEND therefore takes 12 bytes with a length of 0.
    const auto chunk = [](const char* type, const QByteArray& data) {
        QByteArray bytes;
        QDataStream(&bytes, QIODevice::WriteOnly) << quint32(data.size());
        const QByteArray body = type + data;
        bytes += body;
        const uLong crc =
            crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size()));
        // Append places the checksum behind the body; a stream opened with plain WriteOnly starts
        // at position 0 and would write over the length.
        QDataStream(&bytes, QIODevice::Append) << quint32(crc);
        return bytes;
    };
    // Width, height, one bit per sample, greyscale, then the standard compression and filter
    // methods and no interlacing: 13 bytes, which make a chunk of 25. The test that damages a
    // picture's data counts on that size.
    QByteArray header;
    QDataStream(&header, QIODevice::WriteOnly)
        << quint32(size.width()) << quint32(size.height()) << quint8(1) << quint8(0) << quint8(0)
        << quint8(0) << quint8(0);

    // Each row: filter type 0, then the row's bits, all zero.
    const QByteArray row(1 + (size.width() + 7) / 8, '\0');
    // The empty braces matter: zlib reads the allocator fields in deflateInit(), and null there
    // selects its own allocator.
    z_stream stream{};
    deflateInit(&stream, Z_BEST_COMPRESSION);
    QByteArray compressed;
    char out[65536];
    // Runs once more than there are rows. The extra turn feeds no input and passes Z_FINISH, which
    // makes zlib write what it still holds. A 20000 x 20000 picture passes 20000 rows of 2501
    // bytes through the same small row buffer, about 50 MB that are not in memory at any time.
    for (int y = 0; y <= size.height(); ++y) {
        const bool last = y == size.height();
        // Set again for each row because deflate() moves the pointer forward as it reads. The cast
        // is needed where zlib declares its input pointer without const; the row itself is only
        // read.
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(row.constData()));
        stream.avail_in = last ? 0 : uInt(row.size());
        // An output buffer filled to the last byte may mean that more is waiting, so the call is
        // repeated until some room is left over. Stopping after one call could lose the end of the
        // compressed data.
        do {
            stream.next_out = reinterpret_cast<Bytef*>(out);
            stream.avail_out = sizeof out;
            deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            compressed.append(out, qsizetype(sizeof out - stream.avail_out));
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    // The hex escape ends before the P, since P is no hex digit. The signature is 8 bytes long and
    // the header chunk follows it directly.
    return "\x89PNG\r\n\x1a\n" + chunk("IHDR", header) + chunk("IDAT", compressed) +
           chunk("IEND", {});
}

// Tiles of a game folder's addons, built by "Scan for addons" as a player would.
class AddonTilesTest : public LauncherWindowTest {
protected:
    // Writes six archives that cover the ways an addon can be described. Tests address them by
    // index, from 0 for "a-full.vor" to 5 for "f-broken-icon.vor", and several expect exactly six,
    // so a new archive here shifts or breaks those checks. The name's first letter fixes the
    // place.
    void writeAddons()
    {
        // The escapes differ on purpose of the format: "\\n" in creditsfull reaches the file as a
        // backslash and an n, within one line, while "\n" ends a line of the descriptor. The
        // tooltip is expected to turn the former into a real line break.
        writeZip("a-full.vor",
                 {{"addoninfo.txt", "title=Salt & Iron\ncredits=Anna & Bo\n"
                                    "creditsfull=Maps: Anna\\nMusic: Bo\ndescription=Long ways.\n"
                                    "requirements=Nothing\npreviewimages=2\n"},
                  {"preview/icon.png", pictureBytes({400, 300}, "PNG")},
                  {"preview/1.jpg", pictureBytes({300, 200}, "JPG")},
                  {"preview/2.jpg", pictureBytes({600, 400}, "PNG")}});
        // Without an addoninfo.txt the tile falls back on the file name as its title and gets no
        // credits, description or picture.
        writeZip("b-bare.vor", {{"gameinfo.txt", "load=b.pk3"}});
        writeZip("c-only-jpg.vor", {{"addoninfo.txt", "title=Only JPEG\npreviewimages=2\n"},
                                    {"preview/1.jpg", pictureBytes({200, 100}, "JPG")}});
        // The picture is there, but the descriptor states a count of 0, and the tile is expected
        // to go by the count.
        writeZip("d-no-picture.vor", {{"addoninfo.txt", "title=No picture\npreviewimages=0\n"},
                                      {"preview/1.jpg", pictureBytes({200, 100}, "JPG")}});
        writeZip("e-png-as-jpg.vor", {{"addoninfo.txt", "title=PNG inside\npreviewimages=1\n"},
                                      {"preview/1.jpg", pictureBytes({100, 100}, "PNG")}});
        writeZip("f-broken-icon.vor", {{"addoninfo.txt", "title=Broken icon\n"},
                                       {"preview/icon.png", "these bytes are no picture"}});
    }

    // Two addons without descriptor, their tiles built in the active window.
    LauncherWindow& activeWindowWithTwoTiles()
    {
        writeZip("a.vor", {{"readme.txt", "x"}});
        writeZip("b.vor", {{"readme.txt", "x"}});
        LauncherWindow& window = scan(showWindow());
        // Widgets report keyboard focus only while their window is the active one, so the tests
        // that press Tab need this step before they look at the focus widget.
        window.activateWindow();
        // EXPECT instead of ASSERT, because ASSERT returns without a value and does not compile in
        // a function that returns a reference.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        return window;
    }

    // Every tile placed, built where it was not: the window builds only
    // those in and near the view.
    static QList<AddonTile*> tiles(const LauncherWindow& window)
    {
        // tile() builds the tile it is asked for, in contrast to builtTile(), which gives null for
        // one that is not built. Calling this therefore changes the panel's state. Tests that are
        // about which tiles are built, or that have thousands of them, ask the panel directly.
        AddonTilesPanel* panel = ui(window).tilesPanel;
        QList<AddonTile*> all;
        for (int index = 0; index < panel->count(); ++index)
            all.append(panel->tile(index));
        return all;
    }

    // Device pixels: the picture is 128 px at 96 dots per inch.
    static int expectedPictureWidth(const QWidget& widget)
    {
        // The result is cut to a whole number, not rounded. At 120 dots per inch and a ratio of 1
        // it is 128 x 1.25 = 160; a ratio of 2 doubles that.
        return int(128 * (widget.logicalDpiX() * widget.devicePixelRatioF() / 96.0));
    }
};

TEST_F(AddonTilesTest, EveryAddonGetsATileWithItsTexts)
{
    writeAddons();
    LauncherWindow& window = scan(showWindow());
    // The button is a toggle whose text names what the next click does. A second scan in the same
    // window therefore needs one click that hides the tiles before scan() shows and builds them
    // again.
    EXPECT_EQ(ui(window).scanAddonsButton->text(), "Hide addons");
    EXPECT_EQ(ui(window).tilesScrollArea->progressBar(), nullptr);
    const QList<AddonTile*> all = tiles(window);
    ASSERT_EQ(all.size(), 6);
    for (int i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i]->index(), i);
        // A single ampersand in a button's text marks a shortcut letter and is not painted, so the
        // title is expected with each one doubled: "Salt & Iron" becomes "Salt && Iron". The
        // record is const, so the replacement works on a copy.
        EXPECT_EQ(all[i]->titleButton()->text(),
                  QString(window.addonFiles()[i].info.title).replace('&', "&&"));
    }

    const AddonTile& full = *all[0];
    EXPECT_EQ(full.titleButton()->text(), "Salt && Iron") << "shown with a plain ampersand";
    // The "(...)", the tooltip and the pointing hand come together for an addon that has
    // creditsfull. The third addon, which has none, is checked below for lacking the tooltip and
    // the hand.
    EXPECT_EQ(full.creditsLabel()->text(), " by Anna & Bo (...)");
    EXPECT_TRUE(full.creditsLabel()->font().bold());
    EXPECT_TRUE(full.creditsLabel()->toolTip().contains("Maps: Anna\nMusic: Bo"))
        << full.creditsLabel()->toolTip().toStdString();
    EXPECT_EQ(full.creditsLabel()->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(full.descriptionLabel()->text(), "Description:\nLong ways.");
    EXPECT_EQ(full.requirementsLabel()->text(), "Requirements:\nNothing");
    ASSERT_NE(full.picture(), nullptr);
    EXPECT_EQ(full.picture()->toolTip(), "double click");
    EXPECT_EQ(full.picture()->cursor().shape(), Qt::PointingHandCursor);

    const AddonTile& bare = *all[1];
    EXPECT_EQ(bare.titleButton()->text(), "b-bare.vor");
    // No label at all, as opposed to an empty one. An addon that has a descriptor but names no
    // credits does get the label, with the text for missing credits, as the next block shows.
    EXPECT_EQ(bare.creditsLabel(), nullptr);
    EXPECT_EQ(bare.descriptionLabel(), nullptr);
    EXPECT_EQ(bare.picture(), nullptr);

    const AddonTile& onlyJpeg = *all[2];
    EXPECT_EQ(onlyJpeg.creditsLabel()->text(), " by missing credits ");
    EXPECT_TRUE(onlyJpeg.creditsLabel()->toolTip().isEmpty());
    EXPECT_NE(onlyJpeg.creditsLabel()->cursor().shape(), Qt::PointingHandCursor);
    ASSERT_NE(onlyJpeg.picture(), nullptr);
    EXPECT_EQ(onlyJpeg.picture()->height(), onlyJpeg.picture()->width() / 2) << "200 x 100";

    EXPECT_EQ(all[3]->picture(), nullptr) << "no icon and no preview images";
    ASSERT_NE(all[4]->picture(), nullptr) << "PNG bytes in a .jpg member";
    EXPECT_EQ(all[4]->picture()->height(), all[4]->picture()->width()) << "100 x 100";
    EXPECT_EQ(all[5]->picture(), nullptr) << "an icon that cannot be decoded";
}

TEST_F(AddonTilesTest, TilesAreStackedWithTheirParts)
{
    writeAddons();
    LauncherWindow& window = scan(showWindow());
    const QList<AddonTile*> all = tiles(window);
    ASSERT_EQ(all.size(), 6);
    // Checks the helper against a literal where the font resolution is known: 128 x 144 / 96 =
    // 192. The other checks take their expected width from the helper, so an error in it would
    // otherwise cancel out.
    if (qEnvironmentVariable("QT_FONT_DPI") == "144") {
        EXPECT_EQ(expectedPictureWidth(window), 192);
    }
    const int panelWidth = ui(window).tilesPanel->width();
    for (int i = 0; i < all.size(); ++i) {
        const QRect tile = all[i]->geometry();
        EXPECT_EQ(tile.x(), 10);
        EXPECT_EQ(tile.width(), panelWidth - 20);
        // QRect::bottom() is the last row inside the rectangle, so + 1 gives the first free one
        // and + 15 the gap. A tile at y = 15 that is 100 high has its bottom at 114, and the next
        // one starts at 130. The panel's height ends with the same gap.
        EXPECT_EQ(tile.y(), i == 0 ? 15 : all[i - 1]->geometry().bottom() + 1 + 15);
    }
    EXPECT_EQ(ui(window).tilesPanel->height(), all.back()->geometry().bottom() + 1 + 15);

    for (const AddonTile* tile : all) {
        const QRect inner = tile->contentsRect();
        const QRect title = tile->titleButton()->geometry();
        // Measured from contentsRect(), inside the tile's frame, so the margins of 10 at the sides
        // and 15 above hold whatever the frame's width.
        EXPECT_EQ(title.topLeft(), inner.topLeft() + QPoint(10, 15));
        EXPECT_EQ(title.right(), inner.right() - 10);
        if (!tile->descriptionLabel()) {
            // The title's bottom is counted from the tile's outer top and so includes the upper
            // frame already; the lower frame is the one that remains to be added.
            EXPECT_EQ(tile->height(), title.bottom() + 1 + 15 + tile->frameWidth());
            continue;
        }
        const QRect holder = tile->creditsHolder()->geometry();
        EXPECT_EQ(holder.right(), title.right() - 5);
        // One pixel of tolerance, because two heights that differ by an odd number cannot share an
        // exact centre.
        EXPECT_LE(std::abs(holder.center().y() - title.center().y()), 1);
        const QRect description = tile->descriptionLabel()->geometry();
        const QRect requirements = tile->requirementsLabel()->geometry();
        EXPECT_EQ(description.topLeft(), QPoint(title.left(), title.bottom() + 1 + 15));
        EXPECT_EQ(requirements.top(), description.bottom() + 1 + 10);
        EXPECT_EQ(requirements.left(), description.left());
        EXPECT_EQ(requirements.width(), description.width());
        if (const ImageControl* picture = tile->picture()) {
            const QRect area = picture->geometry();
            EXPECT_EQ(area.topRight(), QPoint(title.right(), title.bottom() + 1 + 15));
            // Compared in device pixels, the unit of expectedPictureWidth(), while the geometry is
            // in logical ones.
            EXPECT_EQ(int(area.width() * tile->devicePixelRatioF()), expectedPictureWidth(*tile));
            // The column left of the picture is area.left() - 1, and the gap of 10 lies before it.
            // Without a picture the description runs on to the tile's inner margin.
            EXPECT_EQ(description.right(), area.left() - 1 - 10);
        } else {
            EXPECT_EQ(description.right(), inner.right() - 10);
        }
    }
    EXPECT_EQ(all[0]->picture()->height(), all[0]->picture()->width() * 3 / 4) << "400 x 300 icon";
}

// Whether the button paints nothing but its background from column `from`
// to where its contents end: the title's text stops before it. The right end
// of the contents is background on every row, text or no text.
bool blankFrom(QPushButton& button, int from)
{
    // grab() paints the child widgets too. Callers hide the credits' holder first, or its text
    // would count as the title running on.
    const QImage painted = button.grab().toImage();
    // The grabbed picture is in device pixels while `from` and the contents' rectangle are in
    // widget coordinates, so each coordinate is multiplied by the ratio before a pixel is read.
    const qreal ratio = painted.devicePixelRatio();
    QStyleOptionButton option;
    option.initFrom(&button);
    const QRect contents =
        button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    // Pixels are compared with this column on their own row, not with one fixed colour, so a
    // background shaded from top to bottom still counts as blank. The scan stops 2 points before
    // the contents' right end and the reference lies 4 points beyond it.
    const int background = int((contents.right() + 4) * ratio);
    for (int y = int(contents.top() * ratio); y < int((contents.bottom() + 1) * ratio); ++y) {
        // `from` is negative when the credits start left of the button; without the lower bound
        // the loop would read outside the picture.
        for (int x = int(std::max(from, 0) * ratio); x < int((contents.right() - 2) * ratio); ++x) {
            if (painted.pixel(x, y) != painted.pixel(background, y))
                return false;
        }
    }
    return true;
}

TEST_F(AddonTilesTest, LongTitlesAndCreditsAreShortenedSideBySideAndReadWhole)
{
    // The phrase has 46 characters, so three of them make 138, cut to 100. The cut falls after
    // "The Very" and leaves no blank at the end, which matters because the title is compared whole
    // with the accessible name.
    const QString longTitle =
        QString("The Very Long Winter of the Northern Marches, ").repeated(3).left(100);
    const QString longCredits = QString("Anna Sturluson, Bo Lindqvist, ").repeated(3).left(70);
    // Title, credits, and whether each must be shortened in English: long
    // credits beside a short title take the room it leaves.
    const struct {
        QString title;
        QString credits;
        bool titleShortened;
        bool creditsShortened;
    } cases[] = {{longTitle, longCredits, true, true},
                 {"Salt", longCredits, false, false},
                 {longTitle, "Bo", true, false},
                 {"Salt", "Bo", false, false}};
    for (int i = 0; i < int(std::size(cases)); ++i)
        writeZip(QString("%1.vor").arg(i),
                 {{"addoninfo.txt", ("title=" + cases[i].title + "\ncredits=" + cases[i].credits +
                                     "\ndescription=Roads")
                                        .toUtf8()}});
    // Writing the archives once is enough: each language opens its own window on the same folder.
    // The words around the credits differ in width from one language to another, which moves the
    // point where title and credits meet.
    for (const char* code : {"", "de", "es", "fr", "it", "pl", "pt", "ru"}) {
        SCOPED_TRACE(code);
        const TranslatableTexts texts = textsIn(code);
        LauncherWindow& window = scan(showWindow(texts));
        const QList<AddonTile*> all = tiles(window);
        ASSERT_EQ(all.size(), int(std::size(cases)));
        for (int i = 0; i < all.size(); ++i) {
            SCOPED_TRACE(i);
            AddonTile& tile = *all[i];
            QPushButton& title = *tile.titleButton();
            QLabel& credits = *tile.creditsLabel();
            const QRect holder = tile.creditsHolder()->geometry();
            EXPECT_GE(holder.left(), title.geometry().left() + 10);
            EXPECT_LE(credits.sizeHint().width(), credits.width()) << "its text fits it";
            // Uncovers the title bar, so that the grab shows the title's own painting under the
            // credits. It is shown again right after, because the checks that follow look at the
            // label inside it.
            tile.creditsHolder()->hide();
            EXPECT_TRUE(blankFrom(title, holder.left() - title.x()))
                << "the title's text runs into the credits";
            tile.creditsHolder()->show();

            const QString wholeCredits =
                substituted(texts[TextId::creditsAuthor], u"%s", cases[i].credits);
            // The tile has no flag for shortening, so it is read off what shows: the credits
            // differ from the whole text, and a title has a tooltip when it was cut.
            const bool creditsShortened = credits.text() != wholeCredits;
            const bool titleShortened = !title.toolTip().isEmpty();
            // The table's expectations hold for one language. For the others the test asks merely
            // that whatever was shortened can be read whole in the tooltip and through the screen
            // reader.
            if (!*code) {
                EXPECT_EQ(titleShortened, cases[i].titleShortened);
                EXPECT_EQ(creditsShortened, cases[i].creditsShortened);
            }
            // The accessible name has to be the whole title even where the painted text is cut,
            // and likewise for the credits below.
            EXPECT_EQ(QAccessible::queryAccessibleInterface(&title)->text(QAccessible::Name),
                      cases[i].title);
            EXPECT_EQ(QAccessible::queryAccessibleInterface(&credits)->text(QAccessible::Name),
                      wholeCredits.trimmed());
            if (titleShortened) {
                EXPECT_TRUE(title.toolTip().contains(cases[i].title.toHtmlEscaped()));
            }
            if (creditsShortened) {
                // The character 0x2026 is the single ellipsis, not three dots.
                EXPECT_TRUE(credits.text().endsWith(QChar(0x2026))) << credits.text().toStdString();
                EXPECT_TRUE(credits.toolTip().contains(wholeCredits.trimmed().toHtmlEscaped()));
            }
        }
    }
}

// Line breaks that the descriptor's lines can still hold (U+2028, U+2029,
// U+0085) stand as blanks on the tile's title bar and in the "Launch with:"
// line, which keep the height of one line; the tooltip and the screen reader
// have the text as written.
TEST_F(AddonTilesTest, LineBreaksInTitlesAndCreditsKeepThemOnOneLine)
{
    const QString breaks[] = {QString(QChar::LineSeparator), QString(QChar::ParagraphSeparator),
                              QString(QChar(0x85))};
    // The reference for the others: an ordinary title of one line. Its heights are measured
    // instead of written down, since they depend on the font and the resolution.
    writeZip("0.vor", {{"addoninfo.txt", "title=North\ncredits=Anna\ndescription=Roads"}});
    for (int i = 0; i < int(std::size(breaks)); ++i) {
        // The break appears twice, so a tile that honoured it would need three lines, a difference
        // in height that cannot be missed.
        const QString title = "North" + breaks[i] + "South" + breaks[i] + "East";
        writeZip(QString("%1.vor").arg(i + 1),
                 {{"addoninfo.txt",
                   ("title=" + title + "\ncredits=Anna" + breaks[i] + "Bo\ndescription=Roads")
                       .toUtf8()}});
    }
    LauncherWindow& window = scan(showWindow());
    const QList<AddonTile*> all = tiles(window);
    ASSERT_EQ(all.size(), 1 + int(std::size(breaks)));
    const int oneLine = all[0]->titleButton()->height();
    QLabel& line = *ui(window).activeAddonLabel;
    // The caption has to show a title before its one-line height can be read, so the reference
    // addon is selected first.
    QTest::mouseClick(all[0]->titleButton(), Qt::LeftButton);
    const int oneCaptionLine = line.height();
    for (int i = 1; i < all.size(); ++i) {
        SCOPED_TRACE(i);
        AddonTile& tile = *all[i];
        // Taken from the record, which still holds the breaks; what the button paints has blanks
        // in their place. Tile i belongs to breaks[i - 1], as tile 0 is the reference.
        const QString title = window.addonFiles()[i].info.title;
        EXPECT_EQ(tile.titleButton()->height(), oneLine);
        EXPECT_EQ(
            QAccessible::queryAccessibleInterface(tile.titleButton())->text(QAccessible::Name),
            title);
        EXPECT_TRUE(tile.titleButton()->toolTip().contains(title)) << "the title as written";
        tile.creditsHolder()->hide();
        EXPECT_TRUE(
            blankFrom(*tile.titleButton(), tile.creditsHolder()->x() - tile.titleButton()->x()));
        tile.creditsHolder()->show();
        QLabel& credits = *tile.creditsLabel();
        EXPECT_LE(credits.sizeHint().height(), credits.height()) << "the credits' lines fit";
        EXPECT_TRUE(credits.toolTip().contains("Anna" + breaks[i - 1] + "Bo")) << "as written";

        QTest::mouseClick(tile.titleButton(), Qt::LeftButton);
        EXPECT_EQ(line.height(), oneCaptionLine);
        EXPECT_GE(line.y(), 0) << "the line's top is cut off";
        EXPECT_EQ(QAccessible::queryAccessibleInterface(&line)->text(QAccessible::Name),
                  '"' + title + '"');
        EXPECT_TRUE(line.toolTip().contains(title)) << "the caption as written";
    }
}

TEST_F(AddonTilesTest, APictureOfAnyShapeIsFittedIntoABoundedBox)
{
    // The picture, and the size it is shown at in widths of the picture
    // column (128 px at 96 dots per inch); none when it is too large to
    // decode within a few megabytes.
    const struct {
        // Widths and heights are in picture columns. The height is bounded by two: a picture of 1
        // x 20000 at 96 dots per inch is 256 high, its width would come to 0.0128 and is shown as
        // 1. One of 100 x 150 fills the column and is 128 x 192.
        const char* name;
        QByteArray picture;
        std::optional<QSizeF> shownInColumns;
    } cases[] = {
        {"tall", blackPng({1, 20000}), QSizeF(0, 2)},
        {"very-tall", blackPng({1, 60000}), QSizeF(0, 2)},
        {"wide", blackPng({20000, 1}), QSizeF(1, 0)},
        {"portrait", blackPng({100, 150}), QSizeF(1, 1.5)},
        {"large", blackPng({2000, 2000}), QSizeF(1, 1)},
        {"too-large", blackPng({5000, 5000}), std::nullopt},
        {"huge", blackPng({20000, 20000}), std::nullopt},
        // JPEG decodes straight to a fraction of its size.
        {"photo", pictureBytes({4000, 3000}, "JPG"), QSizeF(1, 0.75)},
        // Unless progressive: then the decoder keeps the whole picture.
        {"progressive", progressiveJpeg({400, 300}), QSizeF(1, 0.75)},
        {"progressive-large", progressiveJpeg({2100, 2100}), std::nullopt},
        // Its size lies far into the member, behind long comments.
        {"late-header", withLongComments(pictureBytes({400, 200}, "JPG")), QSizeF(1, 0.5)}};
    for (const auto& c : cases) {
        // The JPEG cases are stored under the icon's ".png" name as well, so the decoder has to go
        // by the bytes and not by the name.
        writeZip(QString("%1.vor").arg(c.name), {{"addoninfo.txt", QByteArray("title=") + c.name},
                                                 {"preview/icon.png", c.picture}});
    }
    LauncherWindow& window = scan(showWindow());
    for (const AddonTile* tile : tiles(window)) {
        SCOPED_TRACE(tile->title().toStdString());
        // Tiles follow the order of the file names and not that of the table, so each is matched
        // by its title, which is the case's name.
        const auto c = std::find_if(std::begin(cases), std::end(cases),
                                    [&](const auto& c) { return tile->title() == c.name; });
        ASSERT_NE(c, std::end(cases));
        if (!c->shownInColumns) {
            EXPECT_EQ(tile->picture(), nullptr);
            continue;
        }
        ASSERT_NE(tile->picture(), nullptr);
        // In logical pixels, the unit of the widget's geometry, so the device pixel ratio is left
        // out here, unlike in expectedPictureWidth(). It comes in below, where the kept image is
        // measured.
        const int column = int(128 * (tile->logicalDpiX() / 96.0));
        // A side of zero columns is one pixel: the proportions can give no more.
        const QSize shown(std::max(1, int(c->shownInColumns->width() * column)),
                          std::max(1, int(c->shownInColumns->height() * column)));
        const QRect area = tile->picture()->geometry();
        EXPECT_EQ(area.size(), shown);
        // The image held by the control is no larger than what is painted, so a 4000 x 3000 photo
        // does not stay in memory at full size behind a small tile.
        const QSize kept = tile->picture()->picture().size();
        const QSize devicePixels = shown * tile->devicePixelRatioF();
        EXPECT_LE(kept.width(), devicePixels.width());
        EXPECT_LE(kept.height(), devicePixels.height());
        // Centred in the picture column, which the texts keep clear of.
        const QRect title = tile->titleButton()->geometry();
        EXPECT_EQ(area.top(), title.bottom() + 1 + 15);
        // Compares twice the centre, which avoids halves. With the title's right at 399 and a
        // column of 128, the column spans 272 to 399, and the ends add up to 671 = 2 x 399 - 128 +
        // 1. A picture one pixel wide has an even sum, hence the tolerance of 1.
        EXPECT_LE(std::abs((area.left() + area.right()) - (2 * title.right() - column + 1)), 1);
        // The text keeps clear of the whole column even if the picture in it is narrower, so
        // descriptions wrap at the same place for each of these pictures.
        EXPECT_EQ(tile->descriptionLabel()->geometry().right(), title.right() - column - 10);
    }
}

TEST_F(AddonTilesTest, ClickingADescriptionSelectsItsAddon)
{
    writeAddons();
    LauncherWindow& window = scan(showWindow());
    const QList<AddonTile*> all = tiles(window);
    // The description is a label that lies on the tile, so the click has to reach the tile through
    // it. The selection shows in the window's file name and title, in the caption, in the checkbox
    // that appears ticked, and in the highlight of one tile.
    QTest::mouseClick(all[2]->descriptionLabel(), Qt::LeftButton);
    EXPECT_EQ(window.addonFileName(), "c-only-jpg.vor");
    EXPECT_EQ(window.addonTitle(), "Only JPEG");
    EXPECT_EQ(ui(window).activeAddonLabel->text(), "\"Only JPEG\"");
    EXPECT_TRUE(ui(window).launchWithAddonCheckBox->isChecked());
    EXPECT_FALSE(ui(window).launchWithAddonCheckBox->isHidden());
    for (const AddonTile* tile : all)
        EXPECT_EQ(tile->isHighlighted(), tile == all[2]);

    QTest::mouseClick(all[1]->titleButton(), Qt::LeftButton);
    EXPECT_EQ(window.addonFileName(), "b-bare.vor");
    EXPECT_TRUE(all[1]->isHighlighted());
    EXPECT_FALSE(all[2]->isHighlighted());

    // A tile whose addon is gone from the catalogue does nothing.
    QFile::remove("f-broken-icon.vor");
    QFile::remove("e-png-as-jpg.vor");
    // Scans into the window's own catalogue without telling the panel. The tiles stay as they were
    // built while the records under them change, which is the state the next clicks are about.
    AddonCatalogue& catalogue = const_cast<AddonCatalogue&>(window.addonFiles());
    scanAddonFiles(catalogue, "en");
    // Tile 5 showed "f-broken-icon.vor", which has just left the catalogue, so there is no record
    // to select and the earlier choice stays.
    QTest::mouseClick(all[5]->titleButton(), Qt::LeftButton);
    EXPECT_EQ(window.addonFileName(), "b-bare.vor");

    // A new download that sorts first moves every record; a tile still acts
    // on the addon it shows.
    writeZip("0-new.vor", {{"addoninfo.txt", "title=New"}});
    // The new file moves the record of "c-only-jpg.vor" from index 2 to 3 while its tile keeps
    // index 2. A tile that looked its addon up by index would now select "b-bare.vor".
    scanAddonFiles(catalogue, "en");
    QTest::mouseClick(all[2]->descriptionLabel(), Qt::LeftButton);
    EXPECT_EQ(window.addonFileName(), "c-only-jpg.vor");
    EXPECT_TRUE(all[2]->isHighlighted());
}

// The bar belongs to the window: hiding the tiles during a build leaves it
// shown, within the window of settings in a row, until the build ends.
TEST_F(AddonTilesTest, AnEmptyFolderShowsWhereToPutAddons)
{
    for (const char* code : {"", "de"}) {
        SCOPED_TRACE(code);
        const TranslatableTexts texts = textsIn(code);
        LauncherWindow& window = scan(showWindow(texts));
        const QLabel* hint = ui(window).tilesScrollArea->findChild<QLabel*>("lblNoAddons");
        ASSERT_NE(hint, nullptr);
        EXPECT_TRUE(hint->isVisible());
        // The hint names the folder in the platform's own notation, so the expected path is
        // converted as well.
        const QString folder = QDir::toNativeSeparators(QDir::current().absolutePath());
        const QString shown = QString(hint->text()).remove(QChar(0x200B)); // where lines may break
        EXPECT_EQ(shown, substituted(texts[TextId::noAddonsFound], u"%s", folder));
        EXPECT_TRUE(shown.contains(".vor") && shown.contains(folder)) << shown.toStdString();
        const QRect view = ui(window).tilesScrollArea->viewport()->rect();
        EXPECT_TRUE(view.contains(hint->geometry()));
        // A label that wraps cuts off the lines that do not fit its height, so the height needed
        // at this width has to be no more than the label has.
        EXPECT_LE(hint->heightForWidth(hint->width()), hint->height()) << "its lines fit";

        // An addon there: the tiles show it, and no hint.
        writeZip("a.vor", {{"addoninfo.txt", "title=Salt"}});
        // The view is open, showing the hint, so this click closes it; scan() then opens it anew
        // and reads the folder again.
        QTest::mouseClick(ui(window).scanAddonsButton, Qt::LeftButton);
        scan(window);
        EXPECT_EQ(ui(window).tilesPanel->count(), 1);
        EXPECT_TRUE(hint->isHidden());
        // Leaves the folder empty for the next language, whose window has to show the hint again.
        QFile::remove("a.vor");
    }
}

// A path has no blanks to break its line at: it breaks after its separators,
// and a folder's name wider than the view is shortened in its middle; the
// screen reader reads the path whole.
TEST_F(AddonTilesTest, ALongGameFolderInTheHintFitsTheView)
{
    const QString names[] = {"VorthaneChroniclesOfTheAshenCrown",
                             QString("Sidequest").repeated(12)};
    // Two folder names of ordinary length, which can go onto lines of their own, and a last one of
    // 9 x 12 = 108 characters, which has to be shortened when the view is narrow.
    const QString deep = names[0] + '/' + names[0] + '/' + names[1];
    ASSERT_TRUE(QDir().mkpath(deep));
    // The hint is expected to name the current folder, so entering the deep one is what makes its
    // path long.
    ASSERT_TRUE(QDir::setCurrent(deep));
    const QString folder = QDir::toNativeSeparators(QDir::current().absolutePath());
    for (const char* code : {"", "de", "ru"}) {
        SCOPED_TRACE(code);
        const TranslatableTexts texts = textsIn(code);
        LauncherWindow& window = scan(showWindow(texts));
        const QLabel* hint = ui(window).tilesScrollArea->findChild<QLabel*>("lblNoAddons");
        ASSERT_NE(hint, nullptr);
        // Narrow, wide and narrow again: the text has to be fitted anew for each width, and the
        // last step shows that a text made for a wide view does not stay when the room is gone.
        for (const int wider : {0, 500, 0}) {
            window.resize(window.minimumWidth() + wider, window.height());
            // Lets pending layout and resize events run before the geometry is read.
            QCoreApplication::processEvents();
            EXPECT_TRUE(ui(window).tilesScrollArea->viewport()->rect().contains(hint->geometry()));
            EXPECT_LE(hint->heightForWidth(hint->width()), hint->height()) << "its lines fit";
            // Cuts the text at each place where a line may break: blank, line feed and zero-width
            // space. A piece wider than the label could not be wrapped and would be cut off at the
            // edge.
            for (const QString& word :
                 hint->text().split(QRegularExpression(QStringLiteral("[ \\n\\x{200B}]"))))
                EXPECT_LE(hint->fontMetrics().horizontalAdvance(word), hint->width())
                    << "cut: " << word.toStdString();
            // Free of the zero-width spaces and of the shortening, both of which exist just for
            // the painted text.
            EXPECT_EQ(QAccessible::queryAccessibleInterface(const_cast<QLabel*>(hint))
                          ->text(QAccessible::Name),
                      substituted(texts[TextId::noAddonsFound], u"%s", folder));
        }
    }
}

TEST_F(AddonTilesTest, HidingTheTilesDuringABuildLeavesTheProgressBarShown)
{
    writeAddons();
    LauncherWindow& window = showWindow();
    // A plain click and not scan(), since the test needs the build while it is still under way.
    QTest::mouseClick(ui(window).scanAddonsButton, Qt::LeftButton);
    ASSERT_TRUE(window.addonTilesBuilding());
    // The build waits while the window takes its new shape.
    ui(window).tilesPanel->setBuildPaused(true);
    // Read before the click that hides the tiles; the window takes its new height later, in the
    // event loop, and the wait below compares against this value.
    const int heightWithTiles = window.height();
    QTest::mouseClick(ui(window).scanAddonsButton, Qt::LeftButton);
    const QProgressBar* progress = ui(window).tilesScrollArea->progressBar();
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(ui(window).tilesScrollArea->isHidden());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.height() != heightWithTiles; }));
    EXPECT_TRUE(progress->isVisible());
    EXPECT_TRUE(window.rect().contains(progress->geometry()))
        << testing::PrintToString(progress->geometry()) << " in "
        << testing::PrintToString(window.rect());
    // Released so that the build can end, even with the tiles hidden, and remove the bar.
    ui(window).tilesPanel->setBuildPaused(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.addonTilesBuilding(); }));
    EXPECT_EQ(ui(window).tilesScrollArea->progressBar(), nullptr);
}

TEST_F(AddonTilesTest, TheProgressBarReachesItsEndOnceTheLastTileIsPlaced)
{
    writeAddons();
    LauncherWindow& window = showWindow();
    QTest::mouseClick(ui(window).scanAddonsButton, Qt::LeftButton);
    QProgressBar* bar = ui(window).tilesScrollArea->progressBar();
    ASSERT_NE(bar, nullptr);
    int maximum = -1;
    int furthest = -1;
    QObject::connect(bar, &QProgressBar::valueChanged, [&](int value) {
        // Both values are noted inside the signal because the bar is gone once the build ends, so
        // nothing can be asked of it after the wait.
        maximum = bar->maximum();
        furthest = std::max(furthest, value);
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.addonTilesBuilding(); }));
    // The range starts at 0, so six archives give the values 0 to 5.
    EXPECT_EQ(maximum, 5) << "one step for each of the six archives";
    EXPECT_EQ(furthest, maximum);
}

// An addon comes in front while the third tile's picture is still being
// decoded; that picture, once it comes, is not the new third tile's. The
// tall pictures of the first two fill the view, so that the scan decodes
// only those itself; the addon in front has none, so that the later scan
// decodes the third one too.
TEST_F(AddonTilesTest, APictureOfAnEarlierBuildNeverLandsOnATileOfALaterOne)
{
    for (const char* name : {"l.vor", "m.vor"})
        writeZip(name, {{"addoninfo.txt", "title=Tall\n"},
                        {"preview/icon.png", pictureBytes({100, 2000}, "PNG", Qt::green)}});
    writeZip("n.vor", {{"addoninfo.txt", "title=Red\n"},
                       {"preview/icon.png", noisyPng({2000, 1500}, Qt::red), false}});
    LauncherWindow& window = showWindow();
    AddonTilesPanel* panel = ui(window).tilesPanel;
    QTest::mouseClick(ui(window).scanAddonsButton, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.addonTilesBuilding(); }));
    // A precondition: the build is over but a picture is still being decoded. If it had arrived by
    // now, the rest would pass without testing anything.
    ASSERT_TRUE(panel->loadsPictures());
    // "a.vor" sorts first and moves the others by one. The noisy red picture was loaded for index
    // 2, where "n.vor" stood; in the new build index 2 is "m.vor", whose picture is green. A late
    // picture matched by index alone would turn that tile red.
    writeZip("a.vor", {{"addoninfo.txt", "title=No picture\n"}});
    // Hidden, then shown: built anew.
    QTest::mouseClick(ui(window).scanAddonsButton, Qt::LeftButton);
    scan(window);
    // The earlier build's picture has come and gone.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !panel->loadsPictures(); }));
    // Runs what is still queued, so that a late delivery would have reached its tile before the
    // colours are checked.
    QCoreApplication::processEvents();
    ASSERT_EQ(panel->count(), 4);
    for (const int index : {1, 2}) {
        const QImage shown = panel->tile(index)->picture()->picture();
        ASSERT_FALSE(shown.isNull()) << index;
        // The icons are PNG and of one colour, so the centre can be compared exactly.
        EXPECT_EQ(shown.pixel(shown.rect().center()), QColor(Qt::green).rgb()) << index;
    }
}

TEST_F(AddonTilesTest, ArchivesTheScanCannotReadAreNamedOnceTheOtherTilesStand)
{
    writeZip("a-good.vor", {{"addoninfo.txt", "title=Good"}});
    writeFile("b-broken.vor", "a truncated download");
    writeZip("c-bad-count.vor", {{"addoninfo.txt", "title=Bad\npreviewimages=many"}});
    writeZip("d-good.vor", {{"addoninfo.txt", "title=Also good"}});
    AddonCatalogue readHere;
    // The expected message comes from a scan on this thread into a separate catalogue, so the test
    // does not repeat its wording. The two archives are the one that is no zip and the one whose
    // count is not a number.
    const QStringList unreadable = scanAddonFiles(readHere, "en");
    ASSERT_EQ(unreadable.size(), 2);

    LauncherWindow& window = showWindow();
    QString reported;
    bool buildingWhenReported = true;
    int tilesWhenReported = -1;
    // With an interval of 0 it fires on each turn of the event loop, including the loop that a
    // modal message box runs. That is how the box is found and closed; left open, it would hold up
    // the test.
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        // The state is noted while the box is up, before the click closes it, because afterwards
        // one could no longer tell whether the tiles stood when it appeared.
        reported = box->text();
        buildingWhenReported = window.addonTilesBuilding();
        tilesWhenReported = ui(window).tilesPanel->count();
        box->defaultButton()->click();
    });
    watcher.start(0);
    scan(window);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reported.isEmpty(); }));
    EXPECT_EQ(reported, unreadable.join('\n')) << "as the scan on the window's thread names them";
    // The report has to wait for the end of the build: by then both readable addons have their
    // tiles.
    EXPECT_FALSE(buildingWhenReported);
    EXPECT_EQ(tilesWhenReported, 2);
    QStringList titles;
    for (const AddonRecord& record : window.addonFiles())
        titles.append(record.info.title);
    EXPECT_EQ(titles, (QStringList{"Good", "Also good"}));
}

// The load-order dialog reads the catalogue again while the tiles' scan is
// under way: its records make the catalogue, and the scan's later ones
// still make tiles.
TEST_F(AddonTilesTest, ALoadOrderDialogOpenedDuringTheScanLeavesOneCatalogue)
{
    writeAddons();
    LauncherWindow& window = showWindow();
    auto* scanner = ui(window).tilesScrollArea->findChild<AddonScanner*>();
    ASSERT_NE(scanner, nullptr);
    bool opened = false;
    bool scanned = false;
    // Connected before the scan begins, so that the end cannot be missed; the dialog below is kept
    // open until this flag is set.
    QObject::connect(scanner, &AddonScanner::finished, [&] { scanned = true; });
    QObject::connect(scanner, &AddonScanner::read, [&] {
        // The signal comes for later records too. The exchange sets the flag and returns its old
        // value, so just the first one opens the dialog.
        if (std::exchange(opened, true))
            return;
        // Queued before the click, because the click opens a modal dialog and does not come back
        // until it closes. The timer runs inside the dialog's loop, waits there for the scan to
        // end and then dismisses it.
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(QTest::qWaitFor([&] { return scanned; }));
            if (auto* dialog = qobject_cast<LoadOrderDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        // After the scan's first record, while the others are still to come.
        QTest::mouseClick(ui(window).selectMultipleAddonsButton, Qt::LeftButton);
    });
    scan(window);
    EXPECT_TRUE(opened);
    // Both the dialog and the scan read the same six archives; records added by each would show up
    // here as more than six.
    EXPECT_EQ(window.addonFiles().size(), 6);
    EXPECT_EQ(ui(window).tilesPanel->count(), 6);
}

TEST_F(AddonTilesTest, TitlesFromArchivesShowAsWritten)
{
    writeZip("markup.vor", {{"addoninfo.txt", "title=Moon <b>Pack</b> &lt;3\n"}});
    LauncherWindow& window = scan(showWindow());
    QTest::mouseClick(tiles(window)[0]->titleButton(), Qt::LeftButton);
    const QLabel* label = ui(window).activeAddonLabel;
    EXPECT_EQ(label->text(), "\"Moon <b>Pack</b> &lt;3\"");
    // Read as markup, the tags would vanish and the label would be narrower.
    EXPECT_GE(label->sizeHint().width(), label->fontMetrics().horizontalAdvance(label->text()));
}

TEST_F(AddonTilesTest, ClicksDuringABuildAreIgnoredAndExitStopsIt)
{
    writeAddons();
    LauncherWindow& window = showWindow();
    // Counts the turns in which the build was seen running. More than one means that the build
    // gave the event loop its turn in between.
    int ticks = 0;
    qsizetype placedAtExit = -1;
    QTimer watcher;
    QRect bar, box;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (!window.addonTilesBuilding())
            return;
        ++ticks;
        const QProgressBar* progress = ui(window).tilesScrollArea->progressBar();
        // The bar's own rectangle is mapped into the window's coordinates, so that it can be
        // compared with the geometry of the scroll area.
        bar = QRect(progress->mapTo(&window, QPoint(0, 0)), progress->size());
        box = ui(window).tilesScrollArea->geometry();
        // Repeated on each turn on which a tile stands, and expected to have no effect until the
        // build is over. The last checks look for an empty selection.
        if (!tiles(window).isEmpty())
            window.selectAddon("a-full.vor");
        // Exit is pressed once, on the first turn with a tile. The number placed at that moment is
        // kept, to be compared with the number at the end.
        if (!tiles(window).isEmpty() && placedAtExit < 0) {
            placedAtExit = tiles(window).size();
            QTest::mouseClick(ui(window).exitButton, Qt::LeftButton);
        }
    });
    watcher.start(0);
    scan(window);
    EXPECT_GT(ticks, 1);
    EXPECT_EQ(bar.left(), box.left());
    EXPECT_EQ(bar.right(), box.right());
    EXPECT_EQ(bar.bottom(), box.bottom());
    EXPECT_TRUE(window.addonFileName().isEmpty()) << "a click during the build selected";
    EXPECT_TRUE(window.exitRequested());
    // If all six had been placed before Exit, the next check could not tell a stopped build from a
    // finished one.
    EXPECT_LT(placedAtExit, 6);
    EXPECT_EQ(tiles(window).size(), placedAtExit) << "the build goes on after Exit";
    EXPECT_EQ(ui(window).tilesScrollArea->progressBar(), nullptr);
}

TEST_F(AddonTilesTest, ShowingAgainRebuildsWithoutHighlight)
{
    writeAddons();
    LauncherWindow& window = scan(showWindow());
    QTest::mouseClick(tiles(window)[0]->titleButton(), Qt::LeftButton);
    // A QPointer becomes null when its object is deleted, which tells hidden tiles from destroyed
    // ones without touching a dangling pointer.
    const QPointer<AddonTile> before = tiles(window)[0];

    QTest::mouseClick(ui(window).scanAddonsButton, Qt::LeftButton);
    EXPECT_TRUE(ui(window).tilesScrollArea->isHidden());
    EXPECT_EQ(ui(window).scanAddonsButton->text(), "Scan for addons");
    EXPECT_FALSE(before.isNull()) << "hiding keeps the tiles";

    scan(window);
    EXPECT_TRUE(before.isNull()) << "showing builds new tiles";
    ASSERT_EQ(tiles(window).size(), 6);
    for (const AddonTile* tile : tiles(window))
        EXPECT_FALSE(tile->isHighlighted());
    // The selection belongs to the window and outlives the tiles; the rebuilt ones merely start
    // without a highlight.
    EXPECT_EQ(ui(window).activeAddonLabel->text(), "\"Salt & Iron\"");
    EXPECT_EQ(window.addonFileName(), "a-full.vor");
}

TEST_F(AddonTilesTest, FocusKeepsTheTileInView)
{
    // Padded to two digits, so that the order of the names is that of the numbers: without it
    // "addon10" would come before "addon2".
    for (int i = 0; i < 20; ++i)
        writeZip(QString("addon%1.vor").arg(i, 2, 10, QChar('0')), {{"readme.txt", "x"}});
    LauncherWindow& window = scan(showWindow());
    AddonTilesPanel* panel = ui(window).tilesPanel;
    ASSERT_EQ(panel->count(), 20);
    // Asked for each time: a tile the view has left far behind is released.
    const auto tile = [&](int index) {
        return panel->tile(index);
    };
    QScrollBar* bar = ui(window).tilesScrollArea->verticalScrollBar();
    // The line at three quarters of the view's height: a tile that starts above it keeps the view
    // still, one further down makes it scroll.
    const int quarterLine = 3 * ui(window).tilesScrollArea->height() / 4;

    // Returns the scroll value that puts the gap of 15 above the tile at the view's top, for
    // comparison with the bar.
    const auto focus = [&](int index) {
        tile(index)->titleButton()->setFocus(Qt::TabFocusReason);
        return tile(index)->y() - 15;
    };
    bar->setValue(0);
    int inUpperPart = 0;
    // Finds the last tile that still starts within the upper three quarters when the view is at
    // the top. The number depends on font and resolution, so it is searched for; the tile after it
    // is the first that has to scroll.
    while (tile(inUpperPart + 1)->y() - 15 <= quarterLine)
        ++inUpperPart;
    focus(inUpperPart);
    EXPECT_EQ(bar->value(), 0) << "a tile in the upper three quarters leaves the view";

    const int below = focus(inUpperPart + 1);
    EXPECT_EQ(bar->value(), below) << "a tile further down scrolls to the gap above it";

    const int above = focus(1);
    EXPECT_EQ(bar->value(), above) << "a tile above the view scrolls back up";

    focus(19);
    EXPECT_EQ(bar->value(), bar->maximum()) << "the last tiles stop at the end";

    // The window getting focus back gives it to the title again: no scroll then.
    bar->setValue(0);
    for (const Qt::FocusReason reason :
         {Qt::ActiveWindowFocusReason, Qt::OtherFocusReason, Qt::PopupFocusReason}) {
        // Moved away first, because setFocus() on a widget that already has the focus does
        // nothing, and the reason under test would not reach the title.
        ui(window).playButton->setFocus();
        tile(19)->titleButton()->setFocus(reason);
        EXPECT_EQ(bar->value(), 0) << "focus reason " << reason;
    }
    ui(window).playButton->setFocus();
    // The bar is still at 0 after the loop, and this tile lies below the three-quarter line, so
    // the click has to move the view.
    QTest::mouseClick(tile(inUpperPart + 1)->titleButton(), Qt::LeftButton);
    EXPECT_EQ(bar->value(), tile(inUpperPart + 1)->y() - 15) << "a click brings it into view";
}

TEST_F(AddonTilesTest, TypingMovesToTheNextTitleHoldingTheText)
{
    const char* titles[] = {"Frostmark", "Old Roads", "Skyforge", "The Ashen Crypts",
                            "The Lantern Bearer"};
    for (int i = 0; i < 5; ++i)
        writeZip(QString("%1.vor").arg(i), {{"addoninfo.txt", QByteArray("title=") + titles[i]}});
    LauncherWindow& window = scan(showWindow());
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const QList<AddonTile*> all = tiles(window);
    all[0]->titleButton()->setFocus(Qt::TabFocusReason);
    const auto focused = [&] {
        for (int i = 0; i < all.size(); ++i) {
            if (all[i]->titleButton()->hasFocus())
                return i;
        }
        return -1;
    };
    // What was typed shows over the view's corner, taking no focus, until the pause.
    const auto* typedText = ui(window).tilesScrollArea->findChild<QLabel*>("lblTypedText");
    ASSERT_NE(typedText, nullptr);
    // What is typed, whether a pause comes first, the tile then focused and
    // what the corner shows.
    const struct {
        // The search starts after the focused tile, wraps round and ignores case. From tile 0,
        // "LAN" ends on "The Lantern Bearer"; from there "t" wraps to "Frostmark". "q" is in no
        // title and leaves the focus, and "u" without a pause makes the text "qu".
        const char* typed;
        bool pauseFirst;
        int focused;
        const char* shown;
    } steps[] = {{"LAN", false, 4, "Find: LAN"},
                 {"t", true, 0, "Find: t"},
                 {"sky", true, 2, "Find: sky"},
                 {"q", true, 2, "Find: q (no title contains it)"},
                 {"u", false, 2, "Find: qu (no title contains it)"}};
    const QWidget* view = ui(window).tilesScrollArea->viewport();
    for (const auto& step : steps) {
        if (step.pauseFirst) {
            // The margin of 100 ms lets the search's own timer run out first, so the next key
            // starts a new text.
            QTest::qWait(IncrementalSearch::pauseMs + 100);
            EXPECT_TRUE(typedText->isHidden()) << "gone after the pause: " << step.typed;
        }
        // The focus moves while typing, so the widget is asked for anew at each step. keyClicks()
        // sends one key at a time; the focus is checked after the last.
        QTest::keyClicks(QApplication::focusWidget(), step.typed);
        EXPECT_EQ(focused(), step.focused) << step.typed;
        EXPECT_TRUE(typedText->isVisible()) << step.typed;
        EXPECT_EQ(typedText->text(), step.shown);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(const_cast<QLabel*>(typedText))
                      ->text(QAccessible::Name),
                  step.shown);
        EXPECT_TRUE(view->rect().contains(typedText->geometry())) << step.typed;
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return typedText->isHidden(); },
                                int(IncrementalSearch::pauseMs) + 500));
    EXPECT_TRUE(window.addonFileName().isEmpty()) << "finding selects nothing";
}

// A typed text of any length stays whole on the box's lines or keeps its
// end, and the box stays inside the view when the window is resized under it.
TEST_F(AddonTilesTest, TheTypedTextFitsItsBoxAndTheBoxTheView)
{
    writeZip("a.vor", {{"addoninfo.txt", "title=Frostmark"}});
    LauncherWindow& window = scan(showWindow());
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    tiles(window)[0]->titleButton()->setFocus(Qt::TabFocusReason);
    const auto* typedText = ui(window).tilesScrollArea->findChild<QLabel*>("lblTypedText");
    ASSERT_NE(typedText, nullptr);
    const QWidget* view = ui(window).tilesScrollArea->viewport();
    const auto expectInside = [&](const char* when) {
        EXPECT_TRUE(typedText->isVisible()) << when;
        EXPECT_TRUE(view->rect().contains(typedText->geometry())) << when;
        const QRect text = typedText->contentsRect();
        // The box can wrap at blanks, so each word has to fit its inner width by itself.
        for (const QString& line : typedText->text().split(' '))
            EXPECT_LE(typedText->fontMetrics().horizontalAdvance(line), text.width())
                << when << ": a word is cut";
        EXPECT_LE(typedText->heightForWidth(typedText->width()), typedText->height()) << when;
    };
    // One word of 500 letters without a blank. It cannot fit whole in the box, which has to keep
    // the end, where the newest letter stands, while the screen reader still gets all 500.
    const QString typed = QString("q").repeated(500);
    QTest::keyClicks(QApplication::focusWidget(), typed);
    expectInside("500 characters");
    EXPECT_TRUE(typedText->text().endsWith("q (no title contains it)"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(const_cast<QLabel*>(typedText))
                  ->text(QAccessible::Name),
              "Find: " + typed + " (no title contains it)");

    // Ends the first search, so that the 150 letters form a text of their own and do not follow
    // the 500.
    QTest::qWait(IncrementalSearch::pauseMs + 100);
    window.resize(window.width() + 600, window.height());
    QTest::keyClicks(QApplication::focusWidget(), QString("q").repeated(150));
    // A precondition: the box is wider than the whole view will be after the window narrows by
    // 600. If it were not, the narrowing would ask nothing of it.
    ASSERT_GT(typedText->width(), view->width() - 600) << "the box uses the wide view";
    window.resize(window.width() - 600, window.height());
    // Checked without waiting, since the box hides itself once the pause has passed and
    // expectInside() wants it visible.
    expectInside("after the window narrowed");
}

TEST_F(AddonTilesTest, TabReachesTheTilesBeforeTheSettings)
{
    LauncherWindow& window = activeWindowWithTwoTiles();
    ui(window).selectMultipleAddonsButton->setFocus();
    QList<QWidget*> reached;
    // The limit of 10 makes a focus chain that misses the settings fail in the comparison below
    // instead of looping for ever.
    while (reached.size() < 10 && QApplication::focusWidget() != ui(window).detailPresetList) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached.append(QApplication::focusWidget());
    }
    // The scroll area itself may or may not be a stop of its own; the order of the others is what
    // counts.
    reached.removeAll(ui(window).tilesScrollArea);
    EXPECT_EQ(reached,
              (QList<QWidget*>{tiles(window)[0]->titleButton(), tiles(window)[1]->titleButton(),
                               ui(window).detailPresetList}));
}

TEST_F(AddonTilesTest, AClickAnywhereOnATileLetsTypingFindTheNextTitle)
{
    const char* titles[] = {"Frostmark", "Old Roads", "Skyforge"};
    for (int i = 0; i < 3; ++i) {
        writeZip(QString("%1.vor").arg(i),
                 {{"addoninfo.txt", QByteArray("title=") + titles[i] + "\ndescription=Roads"},
                  {"preview/icon.png", pictureBytes({64, 64}, "PNG")}});
    }
    LauncherWindow& window = scan(showWindow());
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const QList<AddonTile*> all = tiles(window);
    ASSERT_EQ(all.size(), 3);
    // Where the click lands: the description, the picture, the tile's own
    // body (its top left corner, inside the bevel) and the credits.
    const struct {
        const char* part;
        QWidget* widget;
        QPoint position;
    } clicks[] = {{"description", all[0]->descriptionLabel(), QPoint(2, 2)},
                  {"picture", all[0]->picture(), QPoint(2, 2)},
                  {"body", all[0], QPoint(4, 4)},
                  {"credits", all[0]->creditsLabel(), QPoint(2, 2)}};
    for (const auto& click : clicks) {
        // The focus starts outside the tiles for each click, so it is the click that has to bring
        // it to the title.
        ui(window).playButton->setFocus();
        // Whichever part is hit, the title button has to end up with the focus, as it is the
        // widget that takes the typed text.
        QTest::mouseClick(click.widget, Qt::LeftButton, {}, click.position);
        EXPECT_EQ(QApplication::focusWidget(), all[0]->titleButton()) << click.part;
        QTest::keyClicks(QApplication::focusWidget(), "sky");
        EXPECT_EQ(QApplication::focusWidget(), all[2]->titleButton()) << click.part;
        EXPECT_EQ(window.addonFileName(), "0.vor") << click.part << ": finding selects nothing";
        // Lets the typed text expire; otherwise the next round would search for "skysky", which no
        // title holds.
        QTest::qWait(IncrementalSearch::pauseMs + 100);
    }
}

TEST_F(AddonTilesTest, TabEntersAndLeavesTheTilesOnATitle)
{
    LauncherWindow& window = activeWindowWithTwoTiles();
    ui(window).selectMultipleAddonsButton->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), tiles(window)[0]->titleButton());
    // From the settings, Shift+Tab has to enter the tiles at the far end, on the last title, where
    // Tab entered on the first.
    ui(window).detailPresetList->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), tiles(window)[1]->titleButton());
}

// Ten thousand addons, a descriptor and an icon in every hundredth: the copies
// of two archives, so that writing them costs little.
void writeManyAddons(int count)
{
    // The template's suffix keeps it out of the scan, which counts exactly the copies.
    // QFile::copy() does not overwrite, so each name has to be new.
    writeZip("bare.template", {{"readme.txt", "x"}});
    for (int index = 0; index < count; ++index) {
        const QString name = QString("addon-%1.vor").arg(index, 5, 10, QChar('0'));
        // Picks 50, 150 and so on up to 9950, a hundred addons in ten thousand. Index 5050 is one
        // of them and has a description to read; 9999 is not, so its title is its file name, which
        // the search for "09999" relies on.
        if (index % 100 == 50)
            writeZip(name, {{"addoninfo.txt", QString("title=Described %1\ndescription=Roads "
                                                      "through the hills.\npreviewimages=0\n")
                                                  .arg(index)
                                                  .toUtf8()},
                            {"preview/icon.png", pictureBytes({64, 32}, "PNG")}});
        else
            ASSERT_TRUE(QFile::copy("bare.template", name));
    }
}

TEST_F(AddonTilesTest, AtANewWidthTheViewStaysOnItsTilesWhileTheOthersAreMeasuredAgain)
{
    // A description that wraps onto fewer lines in a wider tile.
    writeZip("described.template",
             {{"addoninfo.txt", "title=Long\ndescription=" +
                                    QByteArray("Roads over the passes and down. ").repeated(12)}});
    for (int index = 0; index < 400; ++index)
        ASSERT_TRUE(QFile::copy("described.template",
                                QString("addon-%1.vor").arg(index, 3, 10, QChar('0'))));
    LauncherWindow& window = scan(showWindow());
    AddonTilesPanel* panel = ui(window).tilesPanel;
    QScrollBar* bar = ui(window).tilesScrollArea->verticalScrollBar();
    ASSERT_EQ(panel->count(), 400);
    // The height at the first width, to be compared with the wide one: wider tiles need fewer
    // lines for the description, so the panel has to become shorter.
    const int narrowHeight = panel->height();
    // Puts the top of tile 300 seven pixels above the view's top: top - (top + 7) = -7. That
    // distance has to stay the same although the 300 tiles above it change their heights.
    bar->setValue(panel->tileGeometry(300).top() + 7);
    const auto shownAt = [&] {
        return panel->tileGeometry(300).top() - bar->value();
    };

    // Within the screen, which at 200 % has less room than 400 more points:
    // Scan would bring a wider window back inside.
    const int wider = std::min(window.width() + 400, largestInnerSize(&window).width());
    ASSERT_GT(wider, window.width());
    window.resize(wider, window.height());
    // A new width does not measure all 400 tiles in one go. The place of the shown tile has to
    // hold while that is under way as well as after it.
    EXPECT_TRUE(panel->isMeasuring());
    EXPECT_EQ(shownAt(), -7) << "at once";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !panel->isMeasuring(); }));
    EXPECT_EQ(shownAt(), -7) << "once every tile is measured again";
    const int wideHeight = panel->height();
    EXPECT_LT(wideHeight, narrowHeight);
    EXPECT_EQ(wideHeight, panel->tileGeometry(399).bottom() + 1 + 15);

    // Tiles built anew at this width stand as those measured again.
    QTest::mouseClick(ui(window).scanAddonsButton, Qt::LeftButton);
    scan(window);
    // A fresh build and a measuring again have to arrive at the same heights, or tiles would shift
    // when they are hidden and shown.
    EXPECT_EQ(panel->height(), wideHeight);
}

TEST_F(AddonTilesTest, ATileAcrossTheViewsTopWhosePictureFailsLeavesTheTilesBelowWhereTheyShow)
{
    // Its header promises a picture taller than the tile's title; its data,
    // after the signature, the header and the data's length and type, is no picture.
    QByteArray picture = blackPng({100, 200});
    // Skips the signature of 8 bytes, the header chunk of 25 and the length and type of the data
    // chunk, 4 bytes each, and so overwrites bytes 41 to 44, the start of the compressed data. The
    // size in the header stays readable, so the tile reserves room for 100 x 200.
    picture.replace(8 + 25 + 8, 4, "zzzz");
    writeZip("broken.template",
             {{"addoninfo.txt", "title=Broken\n"}, {"preview/icon.png", picture}});
    for (int index = 0; index < 200; ++index)
        ASSERT_TRUE(
            QFile::copy("broken.template", QString("addon-%1.vor").arg(index, 3, 10, QChar('0'))));
    LauncherWindow& window = scan(showWindow());
    AddonTilesPanel* panel = ui(window).tilesPanel;
    QScrollBar* bar = ui(window).tilesScrollArea->verticalScrollBar();
    // A precondition: the tile's height still rests on the promised size and can shrink later.
    ASSERT_EQ(panel->builtTile(100), nullptr) << "its picture is not read yet";
    const QRect across = panel->tileGeometry(100);
    // Leaves the last 10 rows of tile 100 in view. The next tile then starts 10 + 15 = 25 below
    // the view's top, and shownAt keeps that distance.
    bar->setValue(across.bottom() + 1 - 10);
    const int shownAt = panel->tileGeometry(101).top() - bar->value();

    ASSERT_TRUE(QTest::qWaitFor([&] { return !panel->loadsPictures(); }));
    EXPECT_LT(panel->tileGeometry(100).height(), across.height()) << "without its picture";
    // Tile 100 loses height above the view's top, so the scroll value has to fall by the same
    // amount for tile 101 to stay where it shows.
    EXPECT_EQ(panel->tileGeometry(101).top() - bar->value(), shownAt);
}

TEST_F(AddonTilesTest, TenThousandTilesAreWalkedByTabAndTheLastIsFoundByTyping)
{
    constexpr int addons = 10000;
    writeManyAddons(addons);
    LauncherWindow& window = scan(showWindow());
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    AddonTilesPanel* panel = ui(window).tilesPanel;
    ASSERT_EQ(panel->count(), addons);
    const TilesScrollArea* area = ui(window).tilesScrollArea;
    const QScrollBar* bar = area->verticalScrollBar();
    EXPECT_EQ(panel->height(), panel->tileGeometry(addons - 1).bottom() + 1 + 15);
    // Where each tile was placed before it was built: its place once built.
    QList<QRect> placed;
    for (int index = 0; index < addons; ++index)
        placed.append(panel->tileGeometry(index));
    // Kept to show that building the tiles during the walk does not change the panel's height, and
    // so does not make the scroll bar jump.
    const int placedHeight = panel->height();

    // Each Tab focuses the next title and scrolls as Tab onto a built tile does.
    ui(window).selectMultipleAddonsButton->setFocus();
    qsizetype mostBuilt = 0;
    for (int index = 0; index < addons; ++index) {
        // Read before the key, because whether a Tab scrolls depends on where the view stood until
        // then.
        const int before = bar->value();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const AddonTile* focused = panel->builtTile(index);
        ASSERT_NE(focused, nullptr) << index;
        ASSERT_TRUE(focused->titleButton()->hasFocus()) << index;
        ASSERT_EQ(focused->geometry(), placed[index]) << index;
        const int target = focused->y() - 15;
        // The rule of the focus test, worked out for each tile: with a view 400 high, a tile whose
        // gap starts 310 below the view's top scrolls and one at 290 does not. A tile above the
        // view scrolls too. Near the end the target is capped by the bar's maximum.
        const bool scrolls = before > target || target - before > 3 * area->height() / 4;
        ASSERT_EQ(bar->value(), scrolls ? std::min(target, bar->maximum()) : before) << index;
        mostBuilt = std::max(mostBuilt, panel->tiles().size());
        // As the event loop would, between one key and the next.
        if (index % 100 == 0)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // tiles() gives the built ones, so the bound shows that tiles are released as the walk goes
    // on.
    EXPECT_LT(mostBuilt, 100) << "tiles far from the view stayed built";
    EXPECT_EQ(panel->height(), placedHeight);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), ui(window).detailPresetList) << "Tab leaves the last";

    // Back on the first title, typing finds the last one, far below.
    ui(window).selectMultipleAddonsButton->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(panel->builtTile(0) && panel->builtTile(0)->titleButton()->hasFocus());
    EXPECT_EQ(bar->value(), 0);
    // Matches the file name that serves as title, "addon-09999.vor". The target lies thousands of
    // tiles below the built ones, so the search has to go by the titles and not by the widgets.
    QTest::keyClicks(QApplication::focusWidget(), "09999");
    const AddonTile* last = panel->builtTile(addons - 1);
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->titleButton()->hasFocus());
    EXPECT_EQ(bar->value(), bar->maximum()) << "the last tiles stop at the end";
    EXPECT_TRUE(window.addonFileName().isEmpty()) << "finding selects nothing";

    // A screen reader finds every tile by its title, built or not, and hears
    // which one is selected.
    QAccessibleInterface* pane = QAccessible::queryAccessibleInterface(panel);
    ASSERT_EQ(pane->childCount(), addons);
    // A precondition: the interface asked for next stands for a tile that has no widget.
    ASSERT_EQ(panel->builtTile(5050), nullptr);
    QAccessibleInterface* described = pane->child(5050);
    ASSERT_NE(described, nullptr);
    EXPECT_EQ(described->role(), QAccessible::Button);
    EXPECT_EQ(described->text(QAccessible::Name), "Described 5050");
    EXPECT_EQ(described->text(QAccessible::Description),
              "by missing credits\nDescription:\nRoads through the hills.");
    EXPECT_TRUE(described->state().offscreen);
    EXPECT_FALSE(described->state().checked);
    EXPECT_EQ(pane->indexOfChild(described), 5050);
    EXPECT_EQ(pane->indexOfChild(pane->child(addons - 1)), addons - 1) << "a built tile";
    // Pressing through the interface has to select the addon although there is no button to click.
    described->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(window.addonFileName(), "addon-05050.vor");
    EXPECT_TRUE(described->state().checked);
    // tile() builds it here, after the choice, so the highlight has to come from the selection and
    // not from a click on this widget.
    EXPECT_TRUE(panel->tile(5050)->isHighlighted()) << "built after it was chosen";
    const QAccessibleInterface* title =
        QAccessible::queryAccessibleInterface(panel->tile(5050)->titleButton());
    EXPECT_EQ(title->text(QAccessible::Name), "Described 5050");
    EXPECT_TRUE(title->state().checked);
}

// The preview's size for a first picture: its own size and the frame, within
// six tenths of the whole desktop.
QSize previewSize(QSize picture)
{
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    // The frame is 10 on each side. Each dimension is bounded by itself: on a desktop of 1920 x
    // 1080 a picture of 300 x 200 gives 320 x 220, and one of 1600 x 400 gives 1152 x 420.
    return (picture + QSize(20, 20))
        .boundedTo(QSize(desktop.width() * 6 / 10, desktop.height() * 6 / 10));
}

TEST_F(AddonTilesTest, ABuildWaitsWhileAModalWindowIsOpen)
{
    writeAddons();
    LauncherWindow& window = showWindow();
    bool shown = false;
    qsizetype whenOpened = -1, whenClosed = -1;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        // At once, while the first tile still waits for its picture.
        if (!window.addonTilesBuilding())
            return;
        // Stopped before the modal window opens, since that runs an event loop in which the timer
        // would fire again and open another.
        watcher.stop();
        QDialog modal(&window);
        // Queued ahead of runModal(), which does not return until the window closes; it fires
        // inside that window's loop.
        QTimer::singleShot(0, [&] {
            shown = modal.isVisible();
            whenOpened = tiles(window).size();
            // Long enough for every picture to be loaded meanwhile.
            QTest::qWait(500);
            whenClosed = tiles(window).size();
            EXPECT_TRUE(window.addonTilesBuilding());
            modal.reject();
        });
        ui(window).tilesScrollArea->runModal(modal);
    });
    watcher.start(0);
    scan(window);
    ASSERT_TRUE(shown);
    EXPECT_EQ(whenClosed, whenOpened) << "tiles were built behind the modal window";
    ASSERT_EQ(tiles(window).size(), 6) << "the build goes on once it closes";
    EXPECT_NE(tiles(window)[0]->picture(), nullptr);
}

TEST_F(AddonTilesTest, PreviewStepsThroughTheImagesThatExist)
{
    // The descriptor states three images but the second member is absent. The preview counts what
    // exists, hence "1 of 2" and a step straight to the third member.
    writeZip("gaps.vor", {{"addoninfo.txt", "title=Gaps\npreviewimages=3"},
                          {"preview/1.jpg", pictureBytes({300, 200}, "JPG")},
                          {"preview/3.jpg", pictureBytes({600, 400}, "PNG", Qt::red)}});
    LauncherWindow& window = scan(showWindow());
    const auto inspect = [](AddonPreview& preview) {
        EXPECT_EQ(preview.windowTitle(), "Addon preview (use arrow keys to see other images)");
        const QSize size = previewSize({300, 200});
        EXPECT_EQ(preview.size(), size);
        EXPECT_EQ(preview.previewImage()->geometry(), QRect(QPoint(10, 10), size - QSize(20, 20)));
        EXPECT_EQ(preview.previewImage()->accessibleName(), "Preview 1 of 2");
        // The second image is shown in the first one's area.
        const struct {
            // Right and Down go forward, Left and Up back. At either end a further step stays
            // where it is and does not wrap round.
            Qt::Key key;
            int index;
            bool red;
        } steps[] = {{Qt::Key_Right, 1, true},
                     {Qt::Key_Down, 1, true},
                     {Qt::Key_Left, 0, false},
                     {Qt::Key_Up, 0, false},
                     {Qt::Key_Down, 1, true}};
        for (const auto& step : steps) {
            QTest::keyClick(&preview, step.key);
            EXPECT_EQ(preview.previewIndex(), step.index);
            // The second image may still be on its way.
            EXPECT_TRUE(
                QTest::qWaitFor([&] { return !preview.previewImage()->picture().isNull(); }));
            const QImage& picture = preview.previewImage()->picture();
            // The area of the first, shrunk to six tenths of the desktop.
            EXPECT_EQ(picture.size(), (size - QSize(20, 20)) * preview.devicePixelRatioF());
            EXPECT_EQ(picture.pixelColor(5, 5) == QColor(Qt::red), step.red) << step.index;
            EXPECT_EQ(preview.size(), size);
            EXPECT_EQ(preview.previewImage()->accessibleName(),
                      QStringLiteral("Preview %1 of 2").arg(step.index + 1));
        }
        // The last argument marks the event as an auto-repeat. Holding a key down sends such
        // releases too, and reacting to them would run through the images.
        QKeyEvent held(QEvent::KeyRelease, Qt::Key_Left, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(&preview, &held);
        EXPECT_EQ(preview.previewIndex(), 1) << "an auto-repeated release changes nothing";
        QTest::keyClick(&preview, Qt::Key_Escape);
        EXPECT_FALSE(preview.isVisible());
    };
    EXPECT_TRUE(previewShown(window, "gaps.vor", inspect));

    EXPECT_TRUE(previewShown(window, "gaps.vor", [](AddonPreview& preview) {
        EXPECT_EQ(preview.previewIndex(), 0);
    })) << "a second opening starts again at the first image";
}

TEST_F(AddonTilesTest, ReturnOnATitleOpensThePreviewOfAnAddonThatHasOne)
{
    writeAddons();
    LauncherWindow& window = scan(showWindow());
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        const AddonTile& full = *tiles(window)[0];
        full.titleButton()->setFocus();
        // Key_Enter is the key of the numeric pad and arrives with the keypad modifier. It has to
        // open the preview like Return, so that modifier must not count as one the user holds.
        const Qt::KeyboardModifiers modifiers =
            key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        const auto inspect = [&](AddonPreview& preview) {
            EXPECT_EQ(preview.previewIndex(), 0);
            // The key is let go once the preview has opened, over it.
            QTest::keyRelease(&preview, key, modifiers);
            EXPECT_TRUE(preview.isVisible()) << "closed by the key that opened it";
        };
        EXPECT_TRUE(previewShown(
            window, [&] { QTest::keyPress(full.titleButton(), key, modifiers); }, inspect))
            << "key " << key;
    }
    // Neither a tile without preview images nor Return with a modifier opens one.
    for (const auto& [tile, modifier] : {std::pair{tiles(window)[3], Qt::NoModifier},
                                         std::pair{tiles(window)[0], Qt::ControlModifier}}) {
        tile->titleButton()->setFocus();
        EXPECT_FALSE(previewShown(window, [&] {
            QTest::keyClick(tile->titleButton(), Qt::Key_Return, modifier);
        })) << tile->title().toStdString();
    }
}

TEST_F(AddonTilesTest, AFocusedTitleStaysWhileTheWindowIsInactiveAndHasFocusOnReturn)
{
    writeZip("pictured.template", {{"addoninfo.txt", "title=Pictured\npreviewimages=1\n"},
                                   {"preview/icon.png", pictureBytes({64, 64}, "PNG")},
                                   {"preview/1.jpg", pictureBytes({320, 200}, "JPG")}});
    for (int index = 0; index < 300; ++index)
        ASSERT_TRUE(QFile::copy("pictured.template",
                                QString("addon-%1.vor").arg(index, 3, 10, QChar('0'))));
    LauncherWindow& window = scan(showWindow());
    AddonTilesPanel* panel = ui(window).tilesPanel;
    QScrollBar* bar = ui(window).tilesScrollArea->verticalScrollBar();
    // The player wheels over the tiles, far from the focused one.
    const auto scrollAway = [&] {
        EXPECT_FALSE(window.isActiveWindow());
        bar->setValue(bar->maximum());
        // Carries out pending deletions at once: a focused tile that had been released like its
        // neighbours would be gone by the next line.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_NE(panel->builtTile(3), nullptr);
    };
    // What takes the launcher's place as the active window meanwhile.
    const struct {
        const char* name;
        // Takes the active state from the launcher, scrolls away and gives it back on return. The
        // ASSERT inside leaves just this function, and the loop goes on.
        std::function<void()> away;
    } others[] = {
        {"another program",
         [&] {
             QWidget other;
             other.show();
             other.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
             scrollAway();
         }},
        {"the preview", [&] {
             EXPECT_TRUE(previewShown(
                 window, [] { QTest::keyPress(QApplication::focusWidget(), Qt::Key_Return); },
                 [&](AddonPreview& preview) {
                     ASSERT_TRUE(
                         QTest::qWaitFor([&] { return QApplication::activeWindow() == &preview; }));
                     scrollAway();
                 }));
         }}};
    for (const auto& other : others) {
        SCOPED_TRACE(other.name);
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // Undoes the scrolling of the round before, so that each round starts from the same view.
        bar->setValue(0);
        QTest::mouseClick(panel->tile(3)->titleButton(), Qt::LeftButton);
        ASSERT_TRUE(panel->tile(3)->titleButton()->hasFocus());
        other.away();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        const AddonTile* focused = panel->builtTile(3);
        EXPECT_TRUE(focused && focused->titleButton()->hasFocus());
        // The neighbour may have been released while the view was at the end; Tab has to find or
        // build it all the same.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const AddonTile* next = panel->builtTile(4);
        EXPECT_TRUE(next && next->titleButton()->hasFocus()) << "Tab goes on from it";
    }
}

TEST_F(AddonTilesTest, AScreenReaderReadsEachTileAndWhichOneIsSelected)
{
    writeAddons();
    LauncherWindow& window = scan(showWindow());
    const auto read = [](const AddonTile* tile) {
        return QAccessible::queryAccessibleInterface(tile->titleButton());
    };
    const QAccessibleInterface* full = read(tiles(window)[0]);
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->role(), QAccessible::Button);
    EXPECT_EQ(full->text(QAccessible::Name), "Salt & Iron");
    EXPECT_EQ(full->text(QAccessible::Description), "by Anna & Bo\nDescription:\nLong ways.");
    EXPECT_EQ(read(tiles(window)[1])->text(QAccessible::Name), "b-bare.vor");
    EXPECT_TRUE(full->state().checkable);
    EXPECT_FALSE(full->state().checked);

    // Tile 2 first, then 0: the second round shows that the earlier tile loses its checked state
    // when another is chosen.
    for (const int selected : {2, 0}) {
        QTest::mouseClick(tiles(window)[selected]->titleButton(), Qt::LeftButton);
        for (const AddonTile* tile : tiles(window))
            EXPECT_EQ(read(tile)->state().checked, tile->index() == selected) << tile->index();
    }
    // Pressed through the screen reader, the title selects as a click does.
    read(tiles(window)[2])->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(window.addonFileName(), "c-only-jpg.vor");
}

TEST_F(AddonTilesTest, PreviewOfOneImageIsLimitedToTheDesktopAndClosesOnAPrimaryClick)
{
    // The stated count is the largest a signed 32-bit number holds, while there is a single image.
    // The preview has to go by the images it finds, so the title has no hint about arrow keys and
    // Right leads nowhere.
    writeZip("wide.vor", {{"addoninfo.txt", "title=Wide\npreviewimages=2147483647"},
                          {"preview/1.jpg", pictureBytes({1600, 400}, "JPG")}});
    LauncherWindow& window = scan(showWindow());
    EXPECT_TRUE(previewShown(window, "wide.vor", [&](AddonPreview& preview) {
        EXPECT_EQ(preview.windowTitle(), "Addon preview");
        EXPECT_EQ(preview.size(), previewSize({1600, 400}));
        EXPECT_LT(preview.width(), 1620) << "the desktop limits the width";
        QTest::keyClick(&preview, Qt::Key_Right);
        EXPECT_EQ(preview.previewIndex(), 0);
        // On the picture and on the black frame around it.
        const struct {
            QWidget* widget;
            QPoint position;
        } places[] = {{preview.previewImage(), QPoint(20, 20)}, {&preview, QPoint(3, 3)}};
        for (const auto& place : places) {
            // The other buttons have to leave the preview open, on the picture as on the frame;
            // just the left one closes it.
            for (const auto button : {Qt::RightButton, Qt::MiddleButton}) {
                QTest::mouseClick(place.widget, button, {}, place.position);
                EXPECT_TRUE(preview.isVisible()) << "closed by button " << button;
            }
        }
        QTest::mouseClick(preview.previewImage(), Qt::LeftButton, {}, QPoint(20, 20));
        EXPECT_FALSE(preview.isVisible());
    }));
    // Opened a second time because the click on the picture has closed the first; this time the
    // click lands on the frame.
    EXPECT_TRUE(previewShown(window, "wide.vor", [&](AddonPreview& preview) {
        QTest::mouseClick(&preview, Qt::LeftButton, {}, QPoint(3, 3));
        EXPECT_FALSE(preview.isVisible()) << "a click on the frame closes too";
    }));
}

TEST_F(AddonTilesTest, PreviewWithoutReadableImagesShowsNoWindow)
{
    // Two images are stated: the first member is absent and the second cannot be decoded. The icon
    // is readable but does not count as a preview image.
    writeZip("none.vor", {{"addoninfo.txt", "title=None\npreviewimages=2"},
                          {"preview/icon.png", pictureBytes({64, 64}, "PNG")},
                          {"preview/2.jpg", "no picture here"}});
    LauncherWindow& window = scan(showWindow());
    EXPECT_FALSE(previewShown(window, "none.vor"));
}

// Steps to the later images the moment the preview shows, before any of
// them can have arrived: the window opens on its first picture.
class StepsOnShow : public QObject {
public:
    int steps = 0;
    // Called with the preview straight after the steps. It has to be set before the filter sees a
    // preview shown, as calling an empty std::function throws.
    std::function<void(AddonPreview&)> stepped;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Installed on the application, the filter sees the events of all objects, so it picks out
        // the preview by type.
        auto* preview = qobject_cast<AddonPreview*>(watched);
        if (preview && event->type() == QEvent::Show) {
            // The key events are delivered directly, without a turn of the event loop, so a
            // picture that is loaded meanwhile cannot be handed over between the steps.
            for (int step = 0; step < steps; ++step)
                QTest::keyClick(preview, Qt::Key_Right);
            stepped(*preview);
        }
        // Lets the event go on to its receiver; returning true would swallow it and the window
        // would not handle being shown.
        return false;
    }
};

TEST_F(AddonTilesTest, PreviewOpensOnItsFirstPictureAndShowsLaterOnesAsTheyArrive)
{
    writeZip("slow.vor", {{"addoninfo.txt", "title=Slow\npreviewimages=3"},
                          {"preview/1.jpg", pictureBytes({300, 200}, "JPG")},
                          {"preview/2.jpg", pictureBytes({100, 50}, "PNG", Qt::red)},
                          {"preview/3.jpg", "no picture here"}});
    LauncherWindow& window = scan(showWindow());
    StepsOnShow stepper;
    // Two steps lead from index 0 to 2, the image that will turn out not to decode.
    stepper.steps = 2;
    bool stepped = false;
    stepper.stepped = [&](AddonPreview& preview) {
        stepped = true;
        EXPECT_EQ(preview.previewIndex(), 2);
        // Until a picture arrives its place is blank, while the name already counts three images.
        // Once the third fails, the count drops to two and the index falls back to 1.
        EXPECT_TRUE(preview.previewImage()->picture().isNull()) << "shown before it arrived";
        EXPECT_EQ(preview.previewImage()->accessibleName(), "Preview 3 of 3");
        EXPECT_EQ(preview.windowTitle(), "Addon preview (use arrow keys to see other images)");
        EXPECT_EQ(preview.size(), previewSize({300, 200}));
    };
    // On the application and before the preview exists, since the window is created and shown
    // within previewShown().
    qApp->installEventFilter(&stepper);
    EXPECT_TRUE(previewShown(window, "slow.vor", [&](AddonPreview& preview) {
        // The third image does not decode: the window falls back on the second.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return preview.previewImage()->accessibleName() == "Preview 2 of 2"; }));
        EXPECT_EQ(preview.previewIndex(), 1);
        const QImage& picture = preview.previewImage()->picture();
        // The image is smaller than the first one's area and keeps its own size, 100 x 50 logical
        // pixels; the window keeps the size it got from the first.
        EXPECT_EQ(picture.size(), QSize(100, 50) * preview.devicePixelRatioF());
        EXPECT_EQ(picture.pixelColor(5, 5), QColor(Qt::red));
        EXPECT_EQ(preview.size(), previewSize({300, 200}));
    }));
    qApp->removeEventFilter(&stepper);
    // If the filter had not run, its checks would be skipped without a sound.
    EXPECT_TRUE(stepped);
}

// The largest memory the process has held since the last reset, in bytes.
qint64 peakMemory()
{
    QFile status("/proc/self/status");
    EXPECT_TRUE(status.open(QIODevice::ReadOnly));
    for (const QByteArray& line : status.readAll().split('\n')) {
        // The line reads like "VmHWM:   123456 kB". Cutting the 6 characters of the label,
        // trimming and taking the first word gives 123456, which times 1024 is in bytes. Without
        // such a line the result is -1.
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

void resetPeakMemory()
{
    QFile refs("/proc/self/clear_refs");
    ASSERT_TRUE(refs.open(QIODevice::WriteOnly));
    // On Linux, writing 5 to this file sets the peak back to the memory now resident. QFile
    // buffers the write, which goes out when the file closes at the end of this function, before a
    // caller reads the peak.
    refs.write("5");
}

// An archive whose members all name the record of the first: one deflated
// record read as many pictures. Each name is as long as the first's.
QByteArray withAliases(QByteArray zip, const QList<QByteArray>& names)
{
    // Zip stores its numbers with the low byte first. The casts through uchar keep bytes above 127
    // from being extended with their sign.
    const auto le16 = [&](qsizetype at) {
        return quint16(uchar(zip[at]) | uchar(zip[at + 1]) << 8);
    };
    const auto le32 = [&](qsizetype at) {
        return quint32(le16(at) | quint32(le16(at + 2)) << 16);
    };
    const auto put16 = [&](qsizetype at, quint32 value) {
        zip[at] = char(value & 0xFF);
        zip[at + 1] = char(value >> 8 & 0xFF);
    };
    // The end record is 22 bytes long when there is no archive comment, so it can be found by
    // counting back from the end. At offset 16 it holds the start of the directory.
    const qsizetype end = zip.size() - 22; // no archive comment
    const qsizetype directory = le32(end + 16);
    // A directory entry is 46 fixed bytes followed by name, extra field and comment, whose lengths
    // stand at offsets 28, 30 and 32.
    const qsizetype firstLength =
        46 + le16(directory + 28) + le16(directory + 30) + le16(directory + 32);
    // The entry that is copied. Its fixed part holds the position and the size of the data, so
    // each copy with another name leads to the same bytes.
    const QByteArray first = zip.mid(directory, firstLength);
    QByteArray aliases;
    for (const QByteArray& name : names)
        aliases += first.left(46) + name + first.mid(46 + name.size());
    // Placed right after the first entry. The directory's start stays the same, so its offset in
    // the end record needs no change.
    zip.insert(directory + firstLength, aliases);
    const qsizetype moved = zip.size() - 22;
    // The end record holds the number of entries twice, for this disk and in total, and both have
    // to include the aliases. Its own position has moved on by their length.
    put16(moved + 8, le16(moved + 8) + names.size());
    put16(moved + 10, le16(moved + 10) + names.size());
    // The directory's size is a 32-bit number, written back as two halves of 16 bits, the low one
    // first.
    const quint32 size = le32(moved + 12) + quint32(aliases.size());
    put16(moved + 12, size & 0xFFFF);
    put16(moved + 14, size >> 16);
    return zip;
}

TEST_F(AddonTilesTest, PreviewMembersTooLargeToReadShowNoImageAndCostNoMemory)
{
    // A picture that decodes, padded: a JPEG decoder stops at its end.
    const auto padded = [](qint64 size) {
        // The zeros deflate to very little, so a member of 200 MB makes a small archive, and the
        // picture in front would decode if the member were read.
        const QByteArray picture = pictureBytes({300, 200}, "JPG");
        return picture + QByteArray(qsizetype(size) - picture.size(), '\0');
    };
    const qint64 huge = 200 * 1024 * 1024;
    const struct {
        const char* name;
        int previewImages;
        // A function and not the bytes themselves, so that each large member is made when its
        // archive is written and released after it, instead of all being held at once.
        std::function<QByteArray()> content; // of "preview/1.jpg"
        QList<QByteArray> aliases;
        bool shows;
    } cases[] = {
        {"one.vor", 1, [&] { return padded(huge); }, {}, false},
        {"six-names.vor",
         6,
         [&] { return padded(huge); },
         {"preview/2.jpg", "preview/3.jpg", "preview/4.jpg", "preview/5.jpg", "preview/6.jpg"},
         false},
        {"over.vor", 1, [&] { return padded(pictureMemberLimit + 1); }, {}, false},
        {"at-limit.vor", 1, [&] { return padded(pictureMemberLimit); }, {}, true},
        // Small as a member, but it would decode to 100 MB.
        {"wide-png.vor",
         1,
         [] {
             return blackPng({5000, 5000});
         },
         {},
         false},
    };
    for (const auto& addon : cases) {
        // The picture first, so that the aliases follow its directory entry.
        writeZip(addon.name, {{"preview/1.jpg", addon.content()},
                              {"addoninfo.txt", "title=Addon\npreviewimages=" +
                                                    QByteArray::number(addon.previewImages)}});
        if (!addon.aliases.isEmpty())
            writeBytes(addon.name, withAliases(readBytes(addon.name), addon.aliases));
    }
    LauncherWindow& window = scan(showWindow());
    for (const auto& addon : cases) {
        // Writing the archives has already driven the peak up, so it is reset for each case. Read
        // directly afterwards, it gives the memory in use before the preview opens.
        resetPeakMemory();
        const qint64 before = peakMemory();
        EXPECT_EQ(previewShown(window, addon.name), addon.shows) << addon.name;
        const qint64 grown = peakMemory() - before;
        RecordProperty(addon.name, QString::number(grown / 1024).toStdString() + " KB");
        // A member at the limit is held twice while it is read; one over it
        // is never inflated.
        EXPECT_LT(grown, 100 * 1024 * 1024) << addon.name;
    }
}

} // namespace

// The turn that places the first tiles fills the view, each tile there with
// its picture, so that the first paint shows the whole first screenful.
TEST_F(AddonTilesTest, TheFirstTilesPlacedFillTheViewWithTheirPictures)
{
    for (int index = 0; index < 12; ++index)
        writeZip(QString("addon-%1.vor").arg(index, 2, 10, QChar('0')),
                 {{"addoninfo.txt", QString("title=Addon %1\n").arg(index).toUtf8()},
                  {"preview/icon.png", pictureBytes({256, 192}, "PNG")}});
    LauncherWindow& window = showWindow();
    AddonTilesPanel* panel = ui(window).tilesPanel;
    const QWidget* view = ui(window).tilesScrollArea->viewport();
    int shown = -1;
    bool waiting = false;
    // Sent while the build is running, which lets the test see the first tiles before scan()
    // returns. Just the first signal counts: once `shown` is no longer -1 the later ones are
    // passed over.
    QObject::connect(panel, &AddonTilesPanel::buildProgressed, [&] {
        if (shown >= 0)
            return;
        shown = 0;
        for (int index = 0; index < panel->count(); ++index) {
            if (panel->tileGeometry(index).top() >= view->height())
                break;
            // builtTile() and not tile(), as tile() would build what is absent and so hide the
            // very thing the test looks for.
            const AddonTile* tile = panel->builtTile(index);
            // Once true it stays true, so a single tile that is unbuilt or lacks its picture is
            // enough.
            waiting = waiting || !tile || tile->waitsForPicture();
            ++shown;
        }
        // The last tile placed reaches at least the view's last row, height - 1, so no empty strip
        // is left at the bottom.
        EXPECT_GE(panel->tileGeometry(panel->count() - 1).bottom(), view->height() - 1);
    });
    scan(window);
    // Also shows that the signal came at all, since `shown` would otherwise still be -1 and the
    // check for waiting pictures would hold for no tile.
    EXPECT_GE(shown, 2);
    EXPECT_FALSE(waiting);
}
