/*
 * Checks the order and timing of component hooks, delayed calls, coroutines and destruction by
 * having components write to one shared journal. A test creates recorders, steps frames or
 * seconds, and compares the journal with the expected entries, often clearing it first so that
 * just the hooks of interest remain. Object handles and the engine's own counters show what the
 * journal cannot. A final test, which needs no engine fixture, covers the guarded call that turns
 * an exception into a reported message.
 */
#include "testkit/EngineFixture.h"

#include "engine/core/Routine.h"
#include "engine/core/Time.h"

#include <string>
#include <vector>

namespace {

// One list for all recorders, so entries of different objects keep their relative order. It
// outlives a single test, which is why the fixture clears it.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// Records every lifecycle hook it receives, tagged with its label.
class Recorder final : public engine::Behaviour {
public:
    // Read when a hook runs, so a label assigned after Awake would leave that first entry under
    // the default "r".
    std::string label = "r";
    void Awake() override { Journal().push_back(label + ".Awake"); }
    void OnEnable() override { Journal().push_back(label + ".OnEnable"); }
    void Start() override { Journal().push_back(label + ".Start"); }
    void Update() override { Journal().push_back(label + ".Update"); }
    void FixedUpdate() override { Journal().push_back(label + ".FixedUpdate"); }
    void LateUpdate() override { Journal().push_back(label + ".LateUpdate"); }
    void OnDisable() override { Journal().push_back(label + ".OnDisable"); }
    void OnDestroy() override { Journal().push_back(label + ".OnDestroy"); }
    void Ping() { Journal().push_back(label + ".Ping"); }

    // Writes seq0 as soon as it starts, seq1 after half a second of game time and seq2 a frame
    // later. Which entries appear tells how far the routine got before it ended or was stopped.
    engine::Routine Sequence() {
        Journal().push_back(label + ".seq0");
        co_await engine::Seconds{0.5};
        Journal().push_back(label + ".seq1");
        co_await engine::NextFrame{};
        Journal().push_back(label + ".seq2");
    }

    // Listing Ping as an operation lets the tests schedule it by the text "Ping" as well as by
    // member pointer.
    static inline const engine::TypeInfo<Recorder> type{"Recorder",
                                                        engine::Fields{{"label", &Recorder::label}},
                                                        engine::Operations{{"Ping", &Recorder::Ping}}};
};

struct Thrower final : engine::Behaviour {
    void Update() override { throw std::runtime_error("boom"); }
    static inline const engine::TypeInfo<Thrower> type{"TestThrower"};
};

class LifecycleTest : public testkit::EngineTest {
protected:
    void SetUp() override { Journal().clear(); }
    // Activating at the end fires Awake and OnEnable before this returns, provided the parent is
    // active. Start waits for a later frame, so a caller that never steps holds a component that
    // is still queued for its Start.
    Recorder& Make(const std::string& label, engine::Transform* parent = nullptr) {
        auto& o = engine->Create(label, parent);
        o.SetActive(false); // so Awake already sees the label
        auto* r = o.AddComponent<Recorder>();
        r->label = label;
        o.SetActive(true);
        return *r;
    }
};

// Component lookups by type: a final type with its own table is matched by its table, any other
// type by its class; a component marked for destruction is passed over.
class Shape : public engine::Behaviour {
public:
    static inline const engine::TypeInfo<Shape> type{"TestShape"};
};
class Round final : public Shape {
public:
    static inline const engine::TypeInfo<Round> type{"TestRound"};
};
class Square final : public Shape {
public:
    static inline const engine::TypeInfo<Square> type{"TestSquare"};
};

TEST_F(LifecycleTest, ComponentsAreFoundByTheirTypeOrABaseOfIt) {
    auto& o = engine->Create("O");
    auto* first = o.AddComponent<Round>();
    auto* square = o.AddComponent<Square>();
    auto* second = o.AddComponent<Round>();
    EXPECT_EQ(o.GetComponent<Round>(), first);
    EXPECT_EQ(o.GetComponent<Square>(), square);
    // Shape is the base of all three components, so the lookup gives the one added first.
    EXPECT_EQ(o.GetComponent<Shape>(), first);
    EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(o.GetComponents<Round>(), (std::vector<Round*>{first, second}));
    EXPECT_EQ(o.GetComponents<Shape>().size(), 3u);
    // No frame is stepped after this, so the component is only marked. The lookups below must skip
    // it by that mark and not because it has gone.
    engine->Destroy(*first);
    EXPECT_EQ(o.GetComponent<Round>(), second) << "marked for destruction: passed over";
    EXPECT_EQ(o.GetComponent<Shape>(), square);
    EXPECT_EQ(o.GetComponents<Round>(), (std::vector<Round*>{second}));
    auto& child = engine->Create("Child", &o.transform());
    auto* inChild = child.AddComponent<Square>();
    engine->Destroy(*square);
    // The object's own Square is marked by now, so the search has to go on to the child.
    EXPECT_EQ(o.GetComponentInChildren<Square>(), inChild);
}

TEST_F(LifecycleTest, FrameOrderAndStartBeforeFirstUpdate) {
    frameTime = 0.02; // exactly one fixed step per frame
    Make("a");
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    Journal().clear();
    Step();
    // The fixed step comes before Start within a frame, so a component that has not started gets
    // no FixedUpdate. In the second frame it has started, and FixedUpdate leads the list.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}))
        << "the first fixed step runs before Start only for components started earlier";
    Journal().clear();
    Step();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivationDisablesChildrenAndReactivationDoesNotAwakeAgain) {
    Recorder& parent = Make("p");
    Make("c", &parent.transform());
    Step();
    Journal().clear();
    parent.gameObject().SetActive(false);
    // Hooks run within the SetActive call, parent before child, both when switching off and when
    // switching on again.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"p.OnDisable", "c.OnDisable"}));
    Journal().clear();
    Step();
    EXPECT_TRUE(Journal().empty());
    parent.gameObject().SetActive(true);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"p.OnEnable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, ComponentOnInactiveObjectWakesWhenActivated) {
    auto& o = engine->Create("x");
    o.SetActive(false);
    // On an inactive object, adding the component fires no hook, so the label can still be set
    // before Awake.
    auto* r = o.AddComponent<Recorder>();
    r->label = "x";
    EXPECT_TRUE(Journal().empty());
    o.SetActive(true);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"x.Awake", "x.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyHappensAtEndOfFrameAndHandlesNoticeIt) {
    frameTime = 0.02;
    Recorder& r = Make("d");
    engine::Ref<engine::GameObject> handle = &r.gameObject();
    Step();
    Journal().clear();
    engine->Destroy(r.gameObject());
    EXPECT_TRUE(handle.alive()) << "destruction waits for the end of the frame";
    Step();
    // The doomed object still goes through one whole frame. OnDisable and OnDestroy follow after
    // LateUpdate, in that order.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"d.FixedUpdate", "d.Update", "d.LateUpdate", "d.OnDisable",
                                                   "d.OnDestroy"}));
    EXPECT_FALSE(handle.alive());
    // Using a handle to a destroyed object throws instead of reaching dead memory.
    EXPECT_THROW(handle->name, engine::MissingReference);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsGameTime) {
    Recorder& r = Make("d");
    engine::Ref<engine::GameObject> handle = &r.gameObject();
    engine->Destroy(r.gameObject(), 1.0f);
    // 0.9 s is short of the one-second delay; the next 0.2 s brings the total to 1.1 s and passes
    // it.
    StepSeconds(0.9);
    EXPECT_TRUE(handle.alive());
    StepSeconds(0.2);
    EXPECT_FALSE(handle.alive());
}

TEST_F(LifecycleTest, DelayedCallsSurviveDeactivationButNotDestruction) {
    Recorder& r = Make("i");
    // The same method is queued twice, by pointer and by name. The two calls are not merged, so
    // two pings are expected.
    r.Invoke(&Recorder::Ping, 0.5f);
    r.Invoke("Ping", 0.5f);
    EXPECT_TRUE(r.IsInvoking(&Recorder::Ping));
    r.gameObject().SetActive(false);
    // Clearing after the deactivation drops the OnDisable entry. An inactive object gets no
    // updates, so the pings must be the whole journal.
    Journal().clear();
    StepSeconds(0.6);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"i.Ping", "i.Ping"}));

    r.gameObject().SetActive(true);
    r.Invoke(&Recorder::Ping, 0.5f);
    engine->Destroy(r.gameObject());
    // Destruction takes effect at the end of this frame, well before the 0.5 s delay is over. The
    // pending call must go with its component, which the engine's count of zero confirms.
    Step();
    Journal().clear();
    StepSeconds(1.0);
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(engine->pendingInvokeCount(), 0u);
}

TEST_F(LifecycleTest, CancelInvokeByMethod) {
    Recorder& r = Make("i");
    r.Invoke(&Recorder::Ping, 0.2f);
    r.CancelInvoke(&Recorder::Ping);
    // Without an argument, this asks whether any delayed call is pending on the component.
    EXPECT_FALSE(r.IsInvoking());
    Journal().clear();
    StepSeconds(0.5);
    EXPECT_TRUE(std::find(Journal().begin(), Journal().end(), "i.Ping") == Journal().end());
}

TEST_F(LifecycleTest, CoroutinesWaitGameTimeAndStopOnDeactivation) {
    Recorder& r = Make("s");
    r.StartCoroutine(r.Sequence());
    EXPECT_EQ(Journal().back(), "s.seq0") << "a routine runs to its first wait at once";
    // 0.49 s is just short of the routine's half-second wait; the further 0.05 s takes it past.
    StepSeconds(0.49);
    EXPECT_EQ(Journal().back(), "s.LateUpdate");
    StepSeconds(0.05);
    EXPECT_NE(std::find(Journal().begin(), Journal().end(), "s.seq1"), Journal().end());

    Recorder& other = Make("t");
    other.StartCoroutine(other.Sequence());
    // Switching off ends the routine for good. Switching on again does not resume it, so its seq1
    // is absent even after two seconds.
    other.gameObject().SetActive(false);
    other.gameObject().SetActive(true);
    StepSeconds(2);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "t.seq1"), 0);
}

// The engine keeps count of each component's delayed calls, timed sequences and place in the start
// queue, so that taking a scene down does not search its lists once per component. The counts
// must follow every way these end: a call that fired (repeating or not), a cancelled one, a
// finished sequence, and components unloaded while they still wait for their Start.
TEST_F(LifecycleTest, DelayedCallsSequencesAndStartsAreFollowedThroughEveryEnd) {
    Recorder& r = Make("r");
    r.InvokeRepeating("Ping", 0.1f, 0.1f);
    r.Invoke("Ping", 0.05f);
    StepSeconds(0.15); // the single call fired, and the repeating one once
    // The repeating call fired at 0.1 s and is next due at 0.2 s, so it is still pending at 0.15
    // s.
    EXPECT_TRUE(r.IsInvoking("Ping"));
    r.CancelInvoke("Ping");
    EXPECT_FALSE(r.IsInvoking());
    r.Invoke("Ping", 0.1f);
    StepSeconds(0.2);
    EXPECT_FALSE(r.IsInvoking()) << "a call that fired is no longer pending";

    r.StartCoroutine(r.Sequence());
    StepSeconds(1); // it ran to its end
    r.StartCoroutine(r.Sequence());
    r.gameObject().SetActive(false); // stops the second one
    r.gameObject().SetActive(true);
    StepSeconds(1);
    // The journal has not been cleared since the start of this test. The single seq1 comes from
    // the routine that finished; the stopped one adds none.
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "r.seq1"), 1);

    Make("a");
    Make("b");
    // No frame has run since these two were made, so they must leave the start queue with their
    // objects. The step below may start only the new component.
    engine->UnloadSceneObjects(); // both still wait for their Start
    Make("c");
    Journal().clear();
    Step();
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "c.Start"), 1);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "a.Start") +
                  std::count(Journal().begin(), Journal().end(), "b.Start"),
              0);
}

TEST_F(LifecycleTest, GameSpeedZeroFreezesGameTimeButNotRealTime) {
    Recorder& r = Make("z");
    r.Invoke(&Recorder::Ping, 0.1f);
    int realDone = 0;
    struct Waiter {
        // Being static, the coroutine takes its data as a parameter and relies on no closure
        // staying alive. The flag is held by reference, so it must outlive the routine.
        static engine::Routine Real(int& flag) {
            co_await engine::RealSeconds{0.1};
            flag = 1;
        }
    };
    r.StartCoroutine(Waiter::Real(realDone));
    engine::Time::SetTimeScale(0);
    Journal().clear();
    StepSeconds(1);
    // At time scale zero a whole real second passes without the 0.1 s call coming due and without
    // a fixed step, while the real-time wait completes.
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "z.Ping"), 0);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "z.FixedUpdate"), 0);
    EXPECT_EQ(realDone, 1);
    engine::Time::SetTimeScale(1);
    // The delayed call was held and not dropped: its 0.1 s starts to run down once game time moves
    // again.
    StepSeconds(0.2);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "z.Ping"), 1);
}

TEST_F(LifecycleTest, NestedRoutineRunsToCompletionBeforeParentContinues) {
    Recorder& r = Make("n");
    std::vector<int> order;
    struct Seq {
        static engine::Routine Child(std::vector<int>& o) {
            o.push_back(1);
            co_await engine::NextFrame{};
            o.push_back(2);
        }
        static engine::Routine Parent(std::vector<int>& o) {
            o.push_back(0);
            // Awaiting a routine runs it at once up to its first wait, so 0 and 1 are both there
            // before any frame. The 3 may follow only after the child's 2.
            co_await Child(o);
            o.push_back(3);
        }
    };
    r.StartCoroutine(Seq::Parent(order));
    EXPECT_EQ(order, (std::vector<int>{0, 1}));
    Step(2);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(LifecycleTest, RoutineThatDeactivatesItsOwnObjectStopsSafely) {
    Recorder& r = Make("k");
    struct Seq {
        static engine::Routine SelfStop(engine::GameObject& o, int& after) {
            co_await engine::NextFrame{};
            // The routine is stopped from inside its own body. A coroutine may be destroyed only
            // while suspended, so the engine cannot free it during this call. The line after the
            // next wait must not run, and the routine must no longer be counted.
            o.SetActive(false);
            co_await engine::NextFrame{};
            after = 1;
        }
    };
    int after = 0;
    r.StartCoroutine(Seq::SelfStop(r.gameObject(), after));
    Step(3);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(engine->runningCoroutineCount(), 0u);
}

TEST_F(LifecycleTest, ExceptionInUpdateIsReportedAndOthersStillRun) {
    engine->Create("bad").AddComponent<Thrower>();
    Make("good");
    Step();
    auto errors = TakeErrors();
    ASSERT_EQ(errors.size(), 1u);
    // The report joins the registered type name, the hook, the object's path and the exception
    // text.
    EXPECT_NE(errors[0].find("TestThrower.Update on /bad: boom"), std::string::npos) << errors[0];
    EXPECT_NE(std::find(Journal().begin(), Journal().end(), "good.Update"), Journal().end());
}

} // namespace

#include "engine/core/Guarded.h"

namespace {

TEST(GuardedStep, ReportsTheMessageWithItsSuffixAndGoesOn) {
    std::vector<std::string> sent;
    // The hook holds a reference to the local list, so it has to be removed before the list goes
    // out of scope. That happens ahead of the ASSERT, which could leave the test early.
    engine::SetGuardedErrorHook([&](const std::string& m) { sent.push_back(m); });
    engine::Ref<engine::GameObject> unset;
    // These two names become the "MP_Manager.AI_Object" at the head of the message when the unset
    // reference is used.
    unset.Label("MP_Manager", "AI_Object");
    // Using the empty reference throws inside the guard, which reports the message with the suffix
    // added unchanged, spaces included, and returns false. A step that succeeds returns true and
    // reports nothing.
    const bool ok =
        engine::Guarded(" error due to MP_Manager.Instance not found ", [&] { unset->SetActive(true); });
    EXPECT_FALSE(ok);
    EXPECT_TRUE(engine::Guarded(" never", [] {}));
    engine::SetGuardedErrorHook(nullptr);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0],
              "MP_Manager.AI_Object: the GameObject is not set error due to MP_Manager.Instance not found ");
}

} // namespace
