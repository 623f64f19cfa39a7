#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/runtime/Task.h"
#include "platform/scene/SceneObject.h"
#include "support/EngineFixture.h"

namespace orrin::platform {
namespace {

using ::testing::ElementsAre;

// Marks the two update phases in the journal, so that resumes can be placed between them. The
// journal is held by reference and must outlive the component.
class Owner : public Component {
public:
    explicit Owner(std::vector<std::string>& journal) : journal_(journal) {}

protected:
    void Update() override { journal_.push_back("Update"); }
    void LateUpdate() override { journal_.push_back("LateUpdate"); }

private:
    std::vector<std::string>& journal_;
};

struct Journal {
    std::vector<std::string> journal;
};

// Journal is the first base, so its vector is built before the fixture and destroyed after it.
// Components and steps that the fixture still holds at teardown therefore refer to a live vector.
class TaskTest : public Journal, public testing::EngineFixture {
protected:
    Owner& MakeOwner(const std::string& name = "owner") {
        return scene().CreateObject(name).AddComponent<Owner>(journal);
    }
};

// The label is taken by value so that the coroutine keeps its own copy across the waits. The
// journal is a reference, so the caller must keep it alive until the step has ended or been
// dropped.
Task Steps(std::vector<std::string>& journal, std::string label) {
    journal.push_back(label + " begins");
    co_await NextFrame();
    journal.push_back(label + " after one frame");
    co_await NextFrame();
    journal.push_back(label + " after two frames");
}

TEST_F(TaskTest, RunsToTheFirstWaitAtOnceThenResumesBetweenUpdateAndLateUpdate) {
    Owner& owner = MakeOwner();
    // One frame passes before the step starts and its entries are cleared, so the journal below
    // begins with the step itself.
    Frame();
    journal.clear();
    owner.StartCoroutine(Steps(journal, "a"));
    EXPECT_THAT(journal, ElementsAre("a begins"));
    Frame();
    Frame();
    EXPECT_THAT(journal, ElementsAre("a begins", "Update", "a after one frame", "LateUpdate",
                                     "Update", "a after two frames", "LateUpdate"));
    EXPECT_EQ(player.scheduler().pendingCount(), 0u);
}

TEST_F(TaskTest, ResumesInStartOrder) {
    Owner& owner = MakeOwner();
    owner.StartCoroutine(Steps(journal, "first"));
    owner.StartCoroutine(Steps(journal, "second"));
    Frame();
    EXPECT_THAT(journal,
                ElementsAre("first begins", "second begins", "Update", "first after one frame",
                            "second after one frame", "LateUpdate"));
}

Task WaitSeconds(std::vector<std::string>& journal, double seconds) {
    co_await Wait(seconds);
    journal.push_back("waited");
}

TEST_F(TaskTest, WaitEndsInTheFirstFrameThatReachesItsTime) {
    struct Case {
        double seconds;
        int framesBefore;  // frames of 0.1 s that pass without a resume
    };
    // Wait(0) still does not resume before the next frame. For 0.25 s, two frames reach only 0.2 s
    // and the third reaches 0.3 s; for 1.0 s, nine frames reach 0.9 s and the tenth gets there.
    for (Case c : {Case{0.0, 0}, Case{0.25, 2}, Case{1.0, 9}}) {
        journal.clear();
        Owner& owner = MakeOwner();
        owner.SetEnabled(false);  // keep Update out of the journal
        owner.StartCoroutine(WaitSeconds(journal, c.seconds));
        Frames(c.framesBefore, 0.1f);
        EXPECT_TRUE(journal.empty()) << c.seconds;
        Frame(0.1f);
        EXPECT_THAT(journal, ElementsAre("waited")) << c.seconds;
    }
}

Task WaitUntil(std::vector<std::string>& journal, const bool& flag) {
    // The lambda refers to the caller's variable, not to a copy, so a change made between frames
    // is seen at the next poll. That variable must outlive the wait.
    co_await Until([&flag] { return flag; });
    journal.push_back("condition met");
}

TEST_F(TaskTest, UntilPollsOnceAFrameAndPassesAtOnceWhenAlreadyTrue) {
    Owner& owner = MakeOwner();
    owner.SetEnabled(false);
    bool flag = false;
    owner.StartCoroutine(WaitUntil(journal, flag));
    Frames(3);
    EXPECT_TRUE(journal.empty());
    flag = true;
    Frame();
    EXPECT_THAT(journal, ElementsAre("condition met"));

    journal.clear();
    // The flag is still true, so this wait does not suspend and the entry is there before any
    // frame has run.
    owner.StartCoroutine(WaitUntil(journal, flag));
    EXPECT_THAT(journal, ElementsAre("condition met"));
}

TEST_F(TaskTest, DestroyedOwnerDropsItsStepsWithoutResumingThem) {
    Owner& owner = MakeOwner();
    owner.SetEnabled(false);
    owner.StartCoroutine(Steps(journal, "a"));
    // The step is waiting in NextFrame when its owner goes, so neither of its later entries may
    // appear.
    owner.gameObject().Destroy();
    Frames(3);
    EXPECT_THAT(journal, ElementsAre("a begins"));
    EXPECT_EQ(player.scheduler().pendingCount(), 0u);
}

Task DestroysItsOwner(std::vector<std::string>& journal, SceneObject& object) {
    co_await NextFrame();
    // Destroying the owner does not cut off the running step: it carries on to its next wait, and
    // only the resume after that wait is withheld.
    object.Destroy();
    journal.push_back("still running after destroying the owner");
    co_await NextFrame();
    journal.push_back("resumed again");
}

TEST_F(TaskTest, StepThatDestroysItsOwnerFinishesItsSliceAndIsThenDropped) {
    Owner& owner = MakeOwner();
    owner.SetEnabled(false);
    owner.StartCoroutine(DestroysItsOwner(journal, owner.gameObject()));
    Frames(3);
    EXPECT_THAT(journal, ElementsAre("still running after destroying the owner"));
}

TEST_F(TaskTest, StopAllCoroutinesDropsOnlyThatOwnersSteps) {
    Owner& a = MakeOwner("a");
    Owner& b = MakeOwner("b");
    a.SetEnabled(false);
    b.SetEnabled(false);
    a.StartCoroutine(Steps(journal, "a"));
    b.StartCoroutine(Steps(journal, "b"));
    // Both steps are already waiting here, so what is missing after the frame is due to this call
    // alone.
    a.StopAllCoroutines();
    Frame();
    EXPECT_THAT(journal, ElementsAre("a begins", "b begins", "b after one frame"));
}

Task Child(std::vector<std::string>& journal) {
    journal.push_back("child begins");
    co_await NextFrame();
    journal.push_back("child ends");
}

Task Parent(std::vector<std::string>& journal) {
    journal.push_back("parent begins");
    // Awaiting a Task runs it at once up to its own first wait. When the child ends, the parent
    // goes on in the same frame.
    co_await Child(journal);
    journal.push_back("parent resumes");
}

TEST_F(TaskTest, AwaitedTaskRunsInsideItsParentAndShareItsFate) {
    Owner& owner = MakeOwner();
    owner.SetEnabled(false);
    owner.StartCoroutine(Parent(journal));
    EXPECT_THAT(journal, ElementsAre("parent begins", "child begins"));
    Frame();
    EXPECT_THAT(journal,
                ElementsAre("parent begins", "child begins", "child ends", "parent resumes"));

    journal.clear();
    owner.StartCoroutine(Parent(journal));
    // The parent is waiting on the child and the child on a frame; dropping the owner's steps must
    // end both.
    owner.gameObject().Destroy();
    Frames(2);
    EXPECT_THAT(journal, ElementsAre("parent begins", "child begins"));
}

// A banner whose Show runs on the banner but is started by another component, the way a step
// shows its help: the body writes the banner's own members after each wait.
class Banner : public Component {
public:
    enum class Pause { NextFrame, Seconds, Until };

    explicit Banner(std::vector<std::string>& journal) : journal_(journal) {}

    Task Show(Pause pause) {
        shown_ = true;
        journal_.push_back("shown");
        for (int step = 0; step < 3; ++step) {
            co_await Hold(pause);
            journal_.push_back("held " + std::to_string(step));
        }
        shown_ = false;
        journal_.push_back("hidden");
    }

    // Awaited by a step of another component.
    Task Fade() {
        co_await NextFrame();
        ++fades_;
        journal_.push_back("faded");
    }

private:
    Task Hold(Pause pause) {
        switch (pause) {
            case Pause::NextFrame:
                co_await NextFrame();
                break;
            case Pause::Seconds:
                co_await Wait(0.05);
                break;
            case Pause::Until: {
                auto again = [this] { return ++polls_ % 2 == 0; };  // reads the banner
                co_await Until(again);
                break;
            }
        }
    }

    std::vector<std::string>& journal_;
    bool shown_ = false;
    int fades_ = 0;
    int polls_ = 0;
};

class BannerTaskTest : public TaskTest {
protected:
    BannerTaskTest() { starter.SetEnabled(false); }  // keeps Update out of the journal

    Owner& starter = MakeOwner("starter");
    Banner& banner = scene().CreateObject("banner").AddComponent<Banner>(journal);
};

// Frames of 0.1 s: every pause of the banner is over in the next one.
constexpr float kStep = 0.1f;

TEST_F(BannerTaskTest, StartedByAnotherComponentItEndsWithTheBannerWhoeverGoesFirst) {
    struct Case {
        const char* name;
        Banner::Pause pause;
        bool destroyBanner;  // else the starter
    };
    const Case cases[] = {
        {"banner, next frame", Banner::Pause::NextFrame, true},
        {"banner, seconds", Banner::Pause::Seconds, true},
        {"banner, until", Banner::Pause::Until, true},
        {"starter, next frame", Banner::Pause::NextFrame, false},
        {"starter, until", Banner::Pause::Until, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Owner& from = MakeOwner();
        from.SetEnabled(false);
        Banner& shown = scene().CreateObject("banner").AddComponent<Banner>(journal);
        journal.clear();
        from.StartCoroutine(shown.Show(c.pause));
        Frame(kStep);
        ASSERT_THAT(journal, ElementsAre("shown", "held 0"));
        (c.destroyBanner ? shown.gameObject() : from.gameObject()).Destroy();
        // The later frames run after the destroyed object's memory is gone: a resumed body or an
        // evaluated predicate would read freed memory.
        Frames(6, kStep);
        EXPECT_THAT(journal, ElementsAre("shown", "held 0"));
        EXPECT_EQ(player.scheduler().pendingCount(), 0u);
    }
}

TEST_F(BannerTaskTest, RunsToItsEndUnderItsStarterWhileBothLive) {
    starter.StartCoroutine(banner.Show(Banner::Pause::NextFrame));
    Frames(3, kStep);
    EXPECT_THAT(journal, ElementsAre("shown", "held 0", "held 1", "held 2", "hidden"));
}

TEST_F(BannerTaskTest, StepOnADestroyedBannerNeverRuns) {
    banner.gameObject().Destroy();
    starter.StartCoroutine(banner.Show(Banner::Pause::NextFrame));
    Frames(2, kStep);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(player.scheduler().pendingCount(), 0u);
}

Task AwaitsTheBanner(std::vector<std::string>& journal, Banner& banner) {
    co_await NextFrame();
    co_await banner.Fade();
    journal.push_back("after the fade");
}

TEST_F(BannerTaskTest, StepAwaitingTheBannerIsDroppedWithIt) {
    struct Case {
        const char* name;
        int framesBeforeDestroy;  // 1: while the fade waits; 0: before the fade is awaited
    };
    for (Case c : {Case{"during the fade", 1}, Case{"before the fade", 0}}) {
        SCOPED_TRACE(c.name);
        Owner& from = MakeOwner();
        from.SetEnabled(false);
        Banner& target = scene().CreateObject("banner").AddComponent<Banner>(journal);
        journal.clear();
        from.StartCoroutine(AwaitsTheBanner(journal, target));
        Frames(c.framesBeforeDestroy, kStep);
        target.gameObject().Destroy();
        Frames(4, kStep);
        EXPECT_TRUE(journal.empty());
        EXPECT_EQ(player.scheduler().pendingCount(), 0u);
    }

    // Both alive: the parent goes on after the fade.
    starter.StartCoroutine(AwaitsTheBanner(journal, banner));
    Frames(3, kStep);
    EXPECT_THAT(journal, ElementsAre("faded", "after the fade"));
}

// The job writes through a reference, so the caller's variable must live until the job has run.
// The journal is touched only after the wait, back on the main thread, and so needs no lock.
Task WorkOnWorker(std::vector<std::string>& journal, std::thread::id& workerThread) {
    auto job = [&workerThread] {
        workerThread = std::this_thread::get_id();
        return 42;
    };
    int result = co_await OnWorker(job);
    journal.push_back("result " + std::to_string(result));
}

TEST_F(TaskTest, OnWorkerRunsOffTheMainThreadAndResumesOnItInALaterFrame) {
    Owner& owner = MakeOwner();
    owner.SetEnabled(false);
    std::thread::id workerThread;
    owner.StartCoroutine(WorkOnWorker(journal, workerThread));
    EXPECT_TRUE(journal.empty());
    // With the job finished by Drain, an empty journal shows that the step is waiting for a frame
    // and not for a slow worker.
    player.workers().Drain();
    EXPECT_TRUE(journal.empty()) << "the main thread resumes only in a frame";
    Frame();
    EXPECT_THAT(journal, ElementsAre("result 42"));
    EXPECT_NE(workerThread, std::this_thread::get_id());
}

Task SlowWorker(std::shared_ptr<std::atomic<bool>> ran, std::vector<std::string>& journal) {
    // The job captures its own shared_ptr, so the flag stays alive even if the step and its
    // coroutine frame are dropped while the job is still running.
    auto job = [ran] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ran->store(true);
    };
    co_await OnWorker(job);
    journal.push_back("resumed");
}

TEST_F(TaskTest, WorkerJobOfADroppedStepStillFinishesSafely) {
    Owner& owner = MakeOwner();
    owner.SetEnabled(false);
    auto ran = std::make_shared<std::atomic<bool>>(false);
    owner.StartCoroutine(SlowWorker(ran, journal));
    owner.gameObject().Destroy();
    Frame();
    // The step is gone by now but its job may still be asleep. Draining lets it finish, and the
    // frames after that would expose a late resume.
    player.workers().Drain();
    Frames(2);
    EXPECT_TRUE(ran->load());
    EXPECT_TRUE(journal.empty());
}

// Starts the slow worker step from its first Update, so the job is queued inside a frame.
class StartsSlowWorkInUpdate : public Component {
public:
    StartsSlowWorkInUpdate(std::shared_ptr<std::atomic<bool>> ran,
                           std::vector<std::string>& journal)
        : ran_(std::move(ran)), journal_(journal) {}

protected:
    void Update() override {
        // Update runs in each frame, so without this guard every frame would start another step
        // and add extra entries to the journal.
        if (!started_) {
            started_ = true;
            StartCoroutine(SlowWorker(ran_, journal_));
        }
    }

private:
    std::shared_ptr<std::atomic<bool>> ran_;
    std::vector<std::string>& journal_;
    bool started_ = false;
};

// This test builds its own player because deterministicFileWork has to be in the settings the
// player is constructed with. The scope makes that player the current one for the calls below.
TEST(DeterministicFileWorkTest, EveryJobHasFinishedWhenItsCallerReturns) {
    testing::RecordingBridge bridge;
    PlayerSettings settings;
    settings.dataDir = "/nonexistent";
    settings.deterministicFileWork = true;
    Player player(settings, bridge);
    Player::Scope scope(player);
    player.RegisterScene(0, "Test", [](Scene&) {});
    player.LoadScene(0);
    std::vector<std::string> journal;

    // Queued inside a frame's Update: done before the frame goes on, however slow the job, so
    // the step resumes in the next frame, never one later.
    auto ranInFrame = std::make_shared<std::atomic<bool>>(false);
    player.activeScene()->CreateObject("inFrame").AddComponent<StartsSlowWorkInUpdate>(ranInFrame,
                                                                                       journal);
    player.RunFrame(1.0f / 60.0f);
    // The job sleeps for 20 ms before it sets the flag, so finding it set shows that RunFrame
    // waited for the job.
    EXPECT_TRUE(ranInFrame->load());
    EXPECT_TRUE(journal.empty());
    player.RunFrame(1.0f / 60.0f);
    EXPECT_THAT(journal, ElementsAre("resumed"));

    // Queued between frames (as a host message would): done before the call returns.
    journal.clear();
    auto ranBetween = std::make_shared<std::atomic<bool>>(false);
    Component& owner = player.activeScene()->CreateObject("between").AddComponent<Owner>(journal);
    owner.SetEnabled(false);
    owner.StartCoroutine(SlowWorker(ranBetween, journal));
    EXPECT_TRUE(ranBetween->load());
    EXPECT_TRUE(journal.empty()) << "the step still resumes only in a frame";
    player.RunFrame(1.0f / 60.0f);
    EXPECT_THAT(journal, ElementsAre("resumed"));
}

Task Throws(std::vector<std::string>& journal) {
    journal.push_back("about to fail");
    co_await NextFrame();
    throw std::runtime_error("boom");
}

Task AwaitsAFailure(std::vector<std::string>& journal) {
    // The exception leaves Throws in a later frame and surfaces here, at the wait. Nothing catches
    // it, so the parent ends too.
    co_await Throws(journal);
    journal.push_back("parent continued");
}

TEST_F(TaskTest, EscapedExceptionEndsTheStepAndThoseAwaitingIt) {
    Owner& owner = MakeOwner();
    owner.SetEnabled(false);
    owner.StartCoroutine(AwaitsAFailure(journal));
    Frames(2);
    EXPECT_THAT(journal, ElementsAre("about to fail"));
    // One failure passes through two tasks but is reported once, and neither of them is left in
    // the scheduler.
    EXPECT_EQ(bridge.errors.size(), 1u);
    EXPECT_EQ(player.scheduler().pendingCount(), 0u);
}

}  // namespace
}  // namespace orrin::platform
