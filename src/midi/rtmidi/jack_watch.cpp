#include "midi/rtmidi/jack_watch.h"

#ifdef __linux__

#include <chrono>
#include <thread>
#include <utility>

namespace velto {

namespace {

constexpr const char* WatchClientName = "Velto watch";
constexpr auto SearchInterval = std::chrono::seconds(1);
constexpr auto SettleAfterClose = std::chrono::milliseconds(300);

// libjack prints every failed look for a server and every lost one; the
// ports say so in the status bar instead.
void dropText(const char*) {}

}  // namespace

JackServerWatch& JackServerWatch::shared() {
    static JackServerWatch watch;
    return watch;
}

JackServerWatch::JackServerWatch() {
    jack_set_error_function(dropText);
    jack_set_info_function(dropText);
}

JackServerWatch::~JackServerWatch() {
    {
        std::lock_guard hold(lock_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (searcher_.joinable()) searcher_.join();
    if (client_) jack_client_close(client_);
}

jack_client_t* JackServerWatch::openClient() {
    jack_status_t status{};
    jack_client_t* client = jack_client_open(WatchClientName, JackNoStartServer, &status);
    if (client) jack_on_info_shutdown(client, lost, this);
    return client;
}

bool JackServerWatch::up() {
    std::lock_guard hold(lock_);
    if (lost_) {
        hurry_ = true;
        wake_.notify_all();
        return false;
    }
    if (!client_) client_ = openClient();
    // Only a server found can be lost, and only then is one searched for.
    if (client_ && !searcher_.joinable()) searcher_ = std::thread([this] { search(); });
    return client_ != nullptr;
}

int JackServerWatch::listen(Listener listener) {
    std::lock_guard hold(lock_);
    listeners_[nextId_] = std::move(listener);
    return nextId_++;
}

void JackServerWatch::stopListening(int id) {
    std::lock_guard hold(lock_);
    listeners_.erase(id);
}

void JackServerWatch::retire(std::shared_ptr<void> dead) {
    std::lock_guard hold(lock_);
    retired_.push_back(std::move(dead));
    wake_.notify_all();
}

// On JACK's thread, once the server is gone.
void JackServerWatch::lost(jack_status_t, const char*, void* watch) {
    auto& self = *static_cast<JackServerWatch*>(watch);
    {
        std::lock_guard hold(self.lock_);
        self.lost_ = true;
        self.lostAt_ = std::chrono::steady_clock::now();
    }
    self.wake_.notify_all();
    self.tell(false);
}

void JackServerWatch::tell(bool up) {
    std::vector<Listener> listeners;
    {
        std::lock_guard hold(lock_);
        for (const auto& [id, listener] : listeners_) listeners.push_back(listener);
    }
    for (const auto& listener : listeners) listener(up);
}

// The searcher's thread: after a loss, deletes the dead clients, then looks
// for a server until one answers. Nothing JACK is called under the lock, as
// closing a client waits for JACK's thread, which may be in lost(); and no
// dead client is closed until a while after lost(), as JACK's thread of that
// client may not have finished with it yet.
void JackServerWatch::search() {
    std::unique_lock hold(lock_);
    while (true) {
        wake_.wait(hold, [&] { return stopping_ || lost_; });
        wake_.wait_for(hold, SearchInterval, [&] {
            return stopping_ || (hurry_ && std::chrono::steady_clock::now() > lostAt_ + SearchInterval);
        });
        hurry_ = false;
        if (stopping_) return;
        jack_client_t* dead = std::exchange(client_, nullptr);
        auto retired = std::move(retired_);
        retired_.clear();
        hold.unlock();
        const bool closing = dead || !retired.empty();
        retired.clear();
        if (dead) jack_client_close(dead);
        // A client opened just after a dead one was closed may never have its
        // cycles run (seen with JACK 1.9.21 after a server restart): the
        // library is still letting the dead one go.
        if (closing) std::this_thread::sleep_for(SettleAfterClose);
        jack_client_t* found = openClient();
        hold.lock();
        if (!found) continue;
        if (!retired_.empty() || stopping_) {  // retired while it opened: those go first
            hold.unlock();
            jack_client_close(found);
            hold.lock();
            continue;
        }
        client_ = found;
        lost_ = false;
        hold.unlock();
        tell(true);
        hold.lock();
    }
}

}  // namespace velto

#endif
