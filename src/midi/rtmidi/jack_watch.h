#pragma once

// JACK's client library keeps its state for the whole process, so one watch
// serves every port of the editor that runs over JACK. It holds a client of
// its own, with no ports, to hear when the server goes away; then it looks
// for the server once a second and says when it is back.

#ifdef __linux__

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <jack/jack.h>

namespace velto {

class JackServerWatch {
public:
    // Called on a thread of the watch or of JACK, never the caller's.
    using Listener = std::function<void(bool up)>;

    static JackServerWatch& shared();
    ~JackServerWatch();
    JackServerWatch(const JackServerWatch&) = delete;
    JackServerWatch& operator=(const JackServerWatch&) = delete;

    // True while a server answers. After a loss it only hurries the search.
    bool up();
    int listen(Listener listener);
    void stopListening(int id);
    // Takes a client of a lost server (an RtMidi object, a JACK client) and deletes it on the watch's
    // thread, before any new client opens: closing a dead client once a new
    // server runs can close a new client in its place.
    void retire(std::shared_ptr<void> dead);

private:
    JackServerWatch();
    static void lost(jack_status_t, const char*, void* watch);
    jack_client_t* openClient();
    void search();
    void tell(bool up);

    std::mutex lock_;  // guards everything below
    std::condition_variable wake_;
    jack_client_t* client_ = nullptr;  // the watch's own client, alive or dead
    bool lost_ = false;
    std::chrono::steady_clock::time_point lostAt_;
    bool hurry_ = false;
    bool stopping_ = false;
    std::map<int, Listener> listeners_;
    int nextId_ = 0;
    std::vector<std::shared_ptr<void>> retired_;  // deleted before the next look
    std::thread searcher_;                        // started with the first server found
};

}  // namespace velto

#endif
