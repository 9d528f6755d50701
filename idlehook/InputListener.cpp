#include "idlehook/InputListener.h"

#include "idlehook/InputTick.h"
#include "idlehook/SharedSection.h"
#include "idlehook/XConnection.h"

#include <X11/Xlib.h>
#include <X11/extensions/record.h>
#include <cerrno>
#include <poll.h>
#include <pthread.h>
#include <stdexcept>
#include <sys/eventfd.h>
#include <unistd.h>

namespace Restmon {

namespace {

// What the recording callback writes: the shared tick, and on the listener's
// own stack whether the server has begun to send.
struct RecordTarget {
    std::atomic<std::uint32_t>* tick;
    bool started = false;
};

// Called for every recorded event, motion by the thousand: one store.
void OnRecorded(XPointer closure, XRecordInterceptData* data) {
    auto* target = reinterpret_cast<RecordTarget*>(closure);
    if (data->category == XRecordFromServer)
        target->tick->store(CurrentInputTick(), std::memory_order_relaxed);
    else if (data->category == XRecordStartOfData)
        target->started = true;
    XRecordFreeData(data);
}

// A context on the control connection that records key, button and motion
// events of every client.
XRecordContext CreateContext(CXConnection& control) {
    int major = 0;
    int minor = 0;
    if (!XRecordQueryVersion(control.Get(), &major, &minor))
        throw std::runtime_error("the X server has no RECORD extension");
    XRecordRange* range = XRecordAllocRange();
    if (!range)
        throw std::runtime_error("out of memory");
    range->device_events.first = KeyPress;
    range->device_events.last = MotionNotify;
    XRecordClientSpec clients = XRecordAllClients;
    const XRecordContext context = XRecordCreateContext(control.Get(), 0, &clients, 1, &range, 1);
    XFree(range);
    control.Sync("the record context");
    return context;
}

// Reads what the server recorded until wake is written or the server goes
// away; with stopAtStart, only until it has begun to send.
void Listen(CXConnection& data, int wakeFd, const RecordTarget& target, bool stopAtStart) {
    pollfd waits[2] = {{data.FileDescriptor(), POLLIN, 0}, {wakeFd, POLLIN, 0}};
    for (;;) {
        // Replies already read into Xlib's buffer would not wake poll.
        XRecordProcessReplies(data.Get());
        if (data.Lost() || (stopAtStart && (target.started || data.Failed())))
            return;
        const int ready = poll(waits, 2, -1);
        if ((ready < 0 && errno != EINTR) || waits[1].revents != 0)
            return;
    }
}

void StopRecording(CXConnection& control, CXConnection& data, XRecordContext context) {
    if (control.Lost() || data.Lost())
        return;
    XRecordDisableContext(control.Get(), context);
    XRecordFreeContext(control.Get(), context);
    XSync(control.Get(), False);
}

} // namespace

CInputListener::Shared::Shared() : wakeFd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

CInputListener::Shared::~Shared() {
    if (wakeFd >= 0)
        close(wakeFd);
}

CInputListener::CInputListener(const std::string& display, std::shared_ptr<CSharedSection> section)
    : m_shared(std::make_shared<Shared>()), m_display(display) {
    if (m_shared->wakeFd < 0)
        throw std::runtime_error("cannot make the listener's wake-up descriptor");
    m_thread = std::thread(&CInputListener::Run, m_shared, display, std::move(section));
}

void CInputListener::WaitUntilListening(std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(m_shared->lock);
    const bool decided = m_shared->changed.wait_until(
        lock, deadline, [this] { return m_shared->state != State::Starting; });
    if (decided && m_shared->state == State::Listening)
        return;
    // A thread that failed has finished its work; one still starting is let go.
    m_shared->abandoned = !decided;
    const std::string failure =
        decided ? m_shared->failure
                : "the X server of \"" + m_display + "\" did not answer in time";
    lock.unlock();
    Wake();
    throw std::runtime_error(failure);
}

// A start still waiting for an X server that does not answer cannot be
// joined: only then is the thread let go, to end once its call returns.
CInputListener::~CInputListener() {
    Wake();
    if (CanBeJoined())
        m_thread.join();
    else
        m_thread.detach();
}

void CInputListener::Wake() const {
    const std::uint64_t one = 1;
    // Fails only when the counter would overflow: it is written at most twice.
    [[maybe_unused]] const auto written = write(m_shared->wakeFd, &one, sizeof one);
}

bool CInputListener::IsListening() const {
    std::lock_guard lock(m_shared->lock);
    return m_shared->state == State::Listening;
}

bool CInputListener::CanBeJoined() const {
    std::lock_guard lock(m_shared->lock);
    return m_shared->ended || !m_shared->abandoned;
}

bool CInputListener::Report(Shared& shared, State state, const std::string& failure) {
    std::lock_guard lock(shared.lock);
    if (shared.abandoned)
        return false;
    shared.state = state;
    shared.failure = failure;
    shared.changed.notify_all();
    return state == State::Listening;
}

void CInputListener::Run(std::shared_ptr<Shared> shared, std::string display,
                         std::shared_ptr<CSharedSection> section) {
    pthread_setname_np(pthread_self(), "restmon");
    try {
        CXConnection control(display);
        CXConnection data(display);
        const XRecordContext context = CreateContext(control);
        RecordTarget target{&section->LastInputTick()};
        // The data connection answers nothing else until recording ends, so
        // the start is seen in the recorded stream itself.
        if (!XRecordEnableContextAsync(data.Get(), context, &OnRecorded,
                                       reinterpret_cast<XPointer>(&target))) {
            XRecordFreeContext(control.Get(), context);
            throw std::runtime_error("the X server did not start recording");
        }
        Listen(data, shared->wakeFd, target, true);
        data.CheckFailure("recording");
        if (!target.started)
            throw std::runtime_error("the X server did not start recording");
        if (Report(*shared, State::Listening))
            Listen(data, shared->wakeFd, target, false);
        StopRecording(control, data, context);
        Report(*shared, State::Ended);
    } catch (const std::exception& error) {
        Report(*shared, State::Failed, error.what());
    }
    std::lock_guard lock(shared->lock);
    shared->ended = true;
}

} // namespace Restmon
