/*
 * Checks the loader that turns animation XML files into cached animations, at two levels: a bare
 * delegate parsing a string into records, and whole files loaded into cocos2d's sprite frame and
 * animation caches. A loading test typically writes its XML into a temporary folder beside copies
 * of the bundle's sheets, loads it by full path, then compares the caches with the loader's own
 * tables. Loads go through the fixture's load(), which keeps each name so that TearDown can unload
 * it; a direct LoadFile call would leave its entries behind for the next test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/cocos2d.h"
#include "tests/support/EngineFiles.h"
#include "tests/support/EngineHarness.h"
#include "ui/animation/AnimateSaxDelegator.h"
#include "tests/ui/UiPictures.h"

USING_NS_CC;

namespace {

// Parses a document with a fresh delegate, as the loader does.
struct Parsed {
    // The delegate is a member while the parser is a local of the constructor, so the collected
    // records outlive the parse and the test can read them.
    AnimateSaxDelegator delegator;
    explicit Parsed(const std::string& xml) {
        CCSAXParser parser;
        parser.init("UTF-8");
        parser.setDelegator(&delegator);
        parser.parse(xml.c_str(), static_cast<unsigned int>(xml.size()));
    }
};

// TearDown runs before the members are destroyed, so the engine and the folder still exist while
// files are unloaded. The engine is declared first and therefore goes last.
struct AnimationLoader : ::testing::Test {
    testsupport::EngineHarness engine;
    testsupport::EngineFiles files;
    uitest::Pictures folder;

    // The bundle's sheets copied beside the animation files the test writes.
    void SetUp() override {
        // The XML files name their sheets relatively, as in "poker.plist", and the loader looks
        // for them in the XML file's own folder. Without these copies the animations written by
        // the tests would find no frames there.
        for (const char* f : {"tipLayer.plist", "tipLayer.png", "poker.plist", "poker.png"}) {
            std::filesystem::copy_file(testsupport::EngineFiles::bundle() + f, folder.path(f));
        }
        // Some tests load a file that does not exist. With notification on, cocos2d would raise a
        // message box for it.
        CCFileUtils::sharedFileUtils()->setPopupNotify(false);
    }
    // Unloads whatever the test loaded: the tables live for the whole process.
    void TearDown() override {
        // A name can be here twice, or belong to a file that the test has already unloaded.
        // UnloadFile is then called for a file without an entry, which must change nothing.
        for (const std::string& f : loaded) AnimateSaxDelegator::UnloadFile(f.c_str());
    }
    // Writing an existing name again replaces its content. The stream is a temporary, closed at
    // the end of its statement, so the text is on disk before the path is returned and loaded.
    std::string write(const std::string& name, const std::string& xml) {
        std::ofstream(folder.path(name)) << xml;
        return folder.path(name);
    }
    // The name is noted before the load, so a file that cannot be read is unloaded too. The tables
    // use exactly this string as their key, hence the same spelling must serve for unloading.
    void load(const std::string& file) {
        loaded.push_back(file);
        AnimateSaxDelegator::LoadFile(file.c_str());
    }
    // Null when the cache has no such animation. The pointer is borrowed from the cache, so fetch
    // it again after a load or an unload rather than keeping it.
    static CCAnimation* cached(const char* name) {
        return CCAnimationCache::sharedAnimationCache()->animationByName(name);
    }
    // Null when no loaded sheet holds the frame, which is how the tests tell that a sheet has
    // gone.
    static CCSpriteFrame* frame(const char* name) {
        return CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name);
    }
    // The frames argument is finished markup, normally from frames(), and the delay is plain text.
    // Nothing is escaped here, so a name with an ampersand must arrive already written as an
    // entity.
    static std::string animation(const std::string& name, const std::string& delay, const std::string& frames) {
        return "<animation><name>" + name + "</name><delay>" + delay + "</delay>" + frames + "</animation>";
    }
    static std::string frames(std::initializer_list<const char*> names) {
        std::string s;
        for (const char* n : names) s += std::string("<spriteFrame>") + n + "</spriteFrame>";
        return s;
    }

    // Names in load order, repeats included.
    std::vector<std::string> loaded;
};

} // namespace

// Covers what the parser passes over: the root's name and attributes, a name outside any
// animation, the id attribute and an unknown element. None of them may create a record or alter
// one, so exactly two records come out.
TEST_F(AnimationLoader, ParsesPlistsAnimationsAndFlags) {
    Parsed p(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<whatever version=\"2\">\n"
        "  <name>before any animation</name>\n"
        "  <plist>a.plist</plist>\n"
        "  <plist>sub/b.plist</plist>\n"
        "  <animation id=\"7\">\n"
        "    <name>first</name> <delay>0.125</delay> <flipX>true</flipX> <flipY>false</flipY>\n"
        "    <spriteFrame>f_1.png</spriteFrame><spriteFrame>f_&amp;2.png</spriteFrame>\n"
        "    <extra>ignored</extra>\n"
        "  </animation>\n"
        "  <animation><name>second</name><delay>2</delay><flipY>true</flipY></animation>\n"
        "</whatever>\n");
    const AnimateSaxDelegator& d = p.delegator;
    EXPECT_EQ((std::vector<std::string>{"a.plist", "sub/b.plist"}), d.plists());
    ASSERT_EQ(2u, d.animations().size());
    const AnimationRecord& a = d.animations()[0];
    EXPECT_EQ("first", a.name);
    EXPECT_FLOAT_EQ(0.125f, a.delay);
    EXPECT_TRUE(a.flipX);
    EXPECT_FALSE(a.flipY);
    // A text the parser hands over in pieces (the entity) is one name.
    EXPECT_EQ((std::vector<std::string>{"f_1.png", "f_&2.png"}), a.frameNames);
    // This record gives neither flipX nor frames. It must get the defaults and not what the first
    // record left behind, whose flipX was true and which had two frames.
    const AnimationRecord& b = d.animations()[1];
    EXPECT_EQ("second", b.name);
    EXPECT_FLOAT_EQ(2.0f, b.delay);
    EXPECT_FALSE(b.flipX);
    EXPECT_TRUE(b.flipY);
    EXPECT_TRUE(b.frameNames.empty());
}

TEST_F(AnimationLoader, OnlyTheExactTextTrueSetsAFlag) {
    const struct {
        const char* text;
        // The comparison is case-sensitive and nothing is trimmed: " true" with its leading blank
        // counts as false. Both flags get the same text, so neither can follow a looser rule than
        // the other.
        bool flag;
    } cases[] = {{"true", true}, {"TRUE", false}, {"True", false}, {"1", false}, {" true", false}, {"yes", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Parsed p(std::string("<r><animation><name>n</name><flipX>") + c.text + "</flipX><flipY>" + c.text +
                 "</flipY></animation></r>");
        ASSERT_EQ(1u, p.delegator.animations().size());
        EXPECT_EQ(c.flag, p.delegator.animations()[0].flipX);
        EXPECT_EQ(c.flag, p.delegator.animations()[0].flipY);
    }
}

// Follows one file through its whole life: not loaded, loaded, unloaded, with caches and tables
// checked at each stage.
TEST_F(AnimationLoader, LoadsSheetsAndAnimationsAndUnloadsThem) {
    const std::string file =
        write("cards.xml", "<a><plist>poker.plist</plist>" +
                               animation("cards_anim", "0.2", frames({"PokerCard_101.png", "PokerCard_110.png"})) +
                               "</a>");
    EXPECT_FALSE(AnimateSaxDelegator::IsFileLoaded(file.c_str()));
    load(file);
    EXPECT_TRUE(AnimateSaxDelegator::IsFileLoaded(file.c_str()));
    // The sheet is cached under its full path, although the XML names it relatively. The loader's
    // table, checked below, keeps the name as the file wrote it.
    EXPECT_TRUE(CCSpriteFrameCache::sharedSpriteFrameCache()->isSheetLoaded(folder.path("poker.plist").c_str()));
    CCAnimation* a = cached("cards_anim");
    ASSERT_NE(nullptr, a);
    ASSERT_EQ(2u, a->getFrames()->count());
    EXPECT_FLOAT_EQ(0.2f, a->getDelayPerUnit());
    // A comparison of pointers: the animation uses the very frame object held by the frame cache,
    // not a copy.
    EXPECT_EQ(frame("PokerCard_110.png"),
              static_cast<CCAnimationFrame*>(a->getFrames()->objectAtIndex(1))->getSpriteFrame());
    // A reference to the live tables, so the same variable shows the entries disappearing after
    // the unload below.
    const AnimationTables& t = AnimateSaxDelegator::GetTables();
    EXPECT_EQ(std::vector<std::string>{"poker.plist"}, t.plistsByFile.at(file));
    EXPECT_EQ(std::set<std::string>{"cards_anim"}, t.animationNamesByFile.at(file));
    EXPECT_EQ(1u, t.animationsByName.count("cards_anim"));

    // Unloading takes out the animations, the frames of the file's sheet and the entries in all
    // three tables. Afterwards the name can no longer be turned into an action.
    AnimateSaxDelegator::UnloadFile(file.c_str());
    EXPECT_FALSE(AnimateSaxDelegator::IsFileLoaded(file.c_str()));
    EXPECT_EQ(nullptr, cached("cards_anim"));
    EXPECT_EQ(nullptr, frame("PokerCard_101.png"));
    EXPECT_EQ(0u, t.plistsByFile.count(file));
    EXPECT_EQ(0u, t.animationNamesByFile.count(file));
    EXPECT_EQ(0u, t.animationsByName.count("cards_anim"));
    EXPECT_EQ(nullptr, AnimateSaxDelegator::CreateAnimate("cards_anim"));
}

TEST_F(AnimationLoader, LoadingTwiceReplacesTheAnimationsUnderOneEntry) {
    const std::string file = write("twice.xml", "<a><plist>poker.plist</plist>" +
                                                    animation("twice", "0.1", frames({"PokerCard_101.png"})) + "</a>");
    load(file);
    // Same path, new content: one frame at 0.1 becomes three at 0.3. The second load must read the
    // file again instead of stopping because the name is known.
    write("twice.xml", "<a><plist>poker.plist</plist>" +
                           animation("twice", "0.3", frames({"PokerCard_101.png", "PokerCard_201.png",
                                                             "PokerCard_213.png"})) +
                           "</a>");
    load(file);
    const AnimationTables& t = AnimateSaxDelegator::GetTables();
    // Each list still has a single element, so a reload replaces the file's entries and does not
    // append to them.
    EXPECT_EQ(std::vector<std::string>{"poker.plist"}, t.plistsByFile.at(file));
    EXPECT_EQ(std::set<std::string>{"twice"}, t.animationNamesByFile.at(file));
    ASSERT_NE(nullptr, cached("twice"));
    EXPECT_EQ(3u, cached("twice")->getFrames()->count());
    EXPECT_FLOAT_EQ(0.3f, cached("twice")->getDelayPerUnit());
    EXPECT_EQ(3u, t.animationsByName.at("twice").frameNames.size());
}

TEST_F(AnimationLoader, LaterFileWinsASharedNameAndUnloadingEitherRemovesIt) {
    const std::string one = write("one.xml", "<a><plist>poker.plist</plist>" +
                                                 animation("shared", "0.1", frames({"PokerCard_101.png"})) +
                                                 animation("only_one", "0.1", frames({"PokerCard_0.png"})) + "</a>");
    const std::string two =
        write("two.xml", "<a><plist>tipLayer.plist</plist>" +
                             animation("shared", "0.5", frames({"tip_ani_0.png", "tip_ani_1.png"})) + "</a>");
    load(one);
    load(two);
    const AnimationTables& t = AnimateSaxDelegator::GetTables();
    ASSERT_NE(nullptr, cached("shared"));
    EXPECT_FLOAT_EQ(0.5f, cached("shared")->getDelayPerUnit());
    EXPECT_FLOAT_EQ(0.5f, t.animationsByName.at("shared").delay);

    // The first file's set still contains "shared", so unloading it removes that animation
    // although the cached version came from the second file. A screen that relies on a shared name
    // loses it when either file goes.
    AnimateSaxDelegator::UnloadFile(one.c_str());
    EXPECT_EQ(nullptr, cached("shared"));
    EXPECT_EQ(0u, t.animationsByName.count("shared"));
    EXPECT_EQ(nullptr, cached("only_one"));
    // The other file stays loaded, with its sheet.
    EXPECT_TRUE(AnimateSaxDelegator::IsFileLoaded(two.c_str()));
    EXPECT_NE(nullptr, frame("tip_ani_0.png"));
}

TEST_F(AnimationLoader, FrameMissingFromTheSheetsIsSkipped) {
    const std::string gaps = frames({"PokerCard_101.png", "no_such_frame.png", "PokerCard_213.png"});
    const std::string file =
        write("gaps.xml", "<a><plist>poker.plist</plist>" + animation("gaps", "0.1", gaps) + "</a>");
    load(file);
    ASSERT_NE(nullptr, cached("gaps"));
    // Three names are listed and one has no frame, so two remain and the third name moves up from
    // index 2 to index 1.
    ASSERT_EQ(2u, cached("gaps")->getFrames()->count());
    EXPECT_EQ(frame("PokerCard_213.png"),
              static_cast<CCAnimationFrame*>(cached("gaps")->getFrames()->objectAtIndex(1))->getSpriteFrame());
    // The record keeps the file's list.
    EXPECT_EQ(3u, AnimateSaxDelegator::GetTables().animationsByName.at("gaps").frameNames.size());
}

// The file has flipX "true" and flipY "TRUE", and the latter counts as false. One sprite therefore
// shows a flag switched on and another left off.
TEST_F(AnimationLoader, AnimationActionSetsTheFlipsThenPlays) {
    const std::string file =
        write("flip.xml", "<a><plist>poker.plist</plist><animation><name>flipped</name><delay>0.1</delay>"
                          "<flipX>true</flipX><flipY>TRUE</flipY>" +
                              frames({"PokerCard_101.png", "PokerCard_110.png"}) + "</animation></a>");
    load(file);
    CCSprite* s = CCSprite::createWithSpriteFrameName("PokerCard_0.png");
    ASSERT_NE(nullptr, s);
    engine.runNode(s);
    CCSequence* action = AnimateSaxDelegator::CreateAnimationAction("flipped");
    ASSERT_NE(nullptr, action);
    // Two frames of 0.1 each make 0.2; setting the flips is instant and adds no time.
    EXPECT_FLOAT_EQ(0.2f, action->getDuration());
    s->runAction(action);
    // cocos2d counts the first tick of an interval action as time zero, so after two steps 0.05
    // has elapsed. That is below the 0.1 of a frame, so the first frame is showing. The sprite
    // began with another card, which proves that the animation has started.
    engine.step(0.05f, 2);
    EXPECT_TRUE(s->isFlipX());
    EXPECT_FALSE(s->isFlipY());
    EXPECT_TRUE(s->isFrameDisplayed(frame("PokerCard_101.png")));

    CCAnimate* animate = AnimateSaxDelegator::CreateAnimate("flipped");
    ASSERT_NE(nullptr, animate);
    // The action plays the cached animation object itself, not a copy.
    EXPECT_EQ(cached("flipped"), animate->getAnimation());

    // Known to the animation cache only: plays unflipped.
    CCAnimationCache::sharedAnimationCache()->addAnimation(cached("flipped"), "cache_only");
    CCSprite* t = CCSprite::createWithSpriteFrameName("PokerCard_0.png");
    // Both flips start as true, so finding them false later proves that the action sets them and
    // does not merely leave them alone.
    t->setFlipX(true);
    t->setFlipY(true);
    engine.runNode(t);
    t->runAction(AnimateSaxDelegator::CreateAnimationAction("cache_only"));
    engine.step(0.05f, 2);
    EXPECT_FALSE(t->isFlipX());
    EXPECT_FALSE(t->isFlipY());
    // No file lists this name, so TearDown would not remove it and it would stay in the shared
    // cache.
    CCAnimationCache::sharedAnimationCache()->removeAnimationByName("cache_only");

    // An unknown name gives null from both factories, so callers must check before running the
    // result.
    EXPECT_EQ(nullptr, AnimateSaxDelegator::CreateAnimationAction("nobody"));
    EXPECT_EQ(nullptr, AnimateSaxDelegator::CreateAnimate("nobody"));
}

TEST_F(AnimationLoader, UnreadableFilesAreRecordedEmpty) {
    const std::string missing = folder.path("missing.xml");
    load(missing);
    // Being loaded means that a load was asked for, not that it succeeded: a missing file gets an
    // entry with empty lists.
    EXPECT_TRUE(AnimateSaxDelegator::IsFileLoaded(missing.c_str()));
    EXPECT_TRUE(AnimateSaxDelegator::GetTables().plistsByFile.at(missing).empty());
    EXPECT_TRUE(AnimateSaxDelegator::GetTables().animationNamesByFile.at(missing).empty());

    // Malformed: what came before the fault is kept, nothing crashes.
    const std::string broken = write("broken.xml", "<a><plist>poker.plist</plist>" +
                                                       animation("broken", "0.1", frames({"PokerCard_101.png"})) +
                                                       "<animation><name>cut");
    // The text stops inside the second animation's name. The first animation was complete by then
    // and must reach the cache.
    load(broken);
    EXPECT_TRUE(AnimateSaxDelegator::IsFileLoaded(broken.c_str()));
    EXPECT_NE(nullptr, cached("broken"));

    // The count is compared with itself because the cache is not empty here: "broken" is still in
    // it.
    const unsigned int before = CCAnimationCache::sharedAnimationCache()->count();
    AnimateSaxDelegator::UnloadFile(folder.path("never_loaded.xml").c_str());
    EXPECT_EQ(before, CCAnimationCache::sharedAnimationCache()->count());
    EXPECT_FALSE(AnimateSaxDelegator::IsFileLoaded("never_loaded.xml"));
}

TEST_F(AnimationLoader, BundleTipAnimation) {
    // Loaded by its bare name from the bundle, not from the test's folder, so the table's key is
    // that bare name.
    load("tip_ani.xml");
    EXPECT_TRUE(AnimateSaxDelegator::IsFileLoaded("tip_ani.xml"));
    // Exactly the caller's name is the key.
    EXPECT_FALSE(AnimateSaxDelegator::IsFileLoaded("./tip_ani.xml"));
    EXPECT_NE(nullptr, frame("tip_loading.png"));
    EXPECT_NE(nullptr, frame("tip_serverconnect.png"));
    ASSERT_NE(nullptr, cached("tip_ani"));
    EXPECT_EQ(4u, cached("tip_ani")->getFrames()->count());
    EXPECT_NE(nullptr, AnimateSaxDelegator::CreateAnimationAction("tip_ani"));
}
