// Desktop notifications against a notification service of the test's own: the test owns
// org.freedesktop.Notifications on a private session bus (run under dbus-run-session) and
// records the calls that reach it.
#include <gio/gio.h>
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "kit/store/desktop/DesktopNotifications.h"

namespace rr::test {
namespace {

// Runs a small notification service on the session bus and checks what DesktopNotifications sends
// to it. RecordingServer has its own thread, main context and loop; its constructor returns once
// that thread has tried to take the bus name. Calls arrive on the server's thread and are stored
// under a mutex, while the test thread polls copies of the list. The XML below gives the service's
// methods and argument types, which have to agree with the format strings used in onCall.
constexpr const char* kInterface = R"(<node><interface name='org.freedesktop.Notifications'>
<method name='Notify'><arg type='s' direction='in'/><arg type='u' direction='in'/><arg type='s' direction='in'/>
<arg type='s' direction='in'/><arg type='s' direction='in'/><arg type='as' direction='in'/>
<arg type='a{sv}' direction='in'/><arg type='i' direction='in'/><arg type='u' direction='out'/></method>
<method name='GetCapabilities'><arg type='as' direction='out'/></method>
<method name='GetServerInformation'><arg type='s' direction='out'/><arg type='s' direction='out'/>
<arg type='s' direction='out'/><arg type='s' direction='out'/></method>
<method name='CloseNotification'><arg type='u' direction='in'/></method>
</interface></node>)";

// What is kept of one Notify call; the replaced id, the actions and the timeout are read but not
// stored.
struct Call {
    std::string app, icon, summary, body;
    bool suppressSound = false;
};

// A notification server on its own connection and thread.
class RecordingServer {
public:
    RecordingServer() {
        thread_ = std::thread([this] { run(); });
        std::unique_lock lock(mutex_);
        // The predicate covers a thread that finishes its setup before this wait begins, when the
        // notification alone would be missed.
        ready_.wait(lock, [this] { return started_; });
    }
    ~RecordingServer() {
        g_main_loop_quit(loop_);
        thread_.join();
    }
    // Needs no lock: the thread writes owned_ before it sets started_ under the mutex, and the
    // constructor has waited for that.
    bool owned() const { return owned_; }
    // Hands out a copy, since onCall may grow the list from the server's thread while a test looks
    // at the result.
    std::vector<Call> calls() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }

private:
    void run() {
        GMainContext* context = g_main_context_new();
        // GDBus delivers calls for a registered object to the context that was the thread default
        // at registration, so this must come first for onCall to run in this thread's loop.
        g_main_context_push_thread_default(context);
        loop_ = g_main_loop_new(context, FALSE);
        gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
        // Opening the address directly gives a new connection, where g_bus_get_sync would return a
        // shared one, so closing it at the end cuts off nobody else in the process.
        GDBusConnection* bus = address ? g_dbus_connection_new_for_address_sync(
                                             address,
                                             static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                                               G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
                                             nullptr, nullptr, nullptr)
                                       : nullptr;
        g_free(address);
        if (bus) {
            GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kInterface, nullptr);
            static const GDBusInterfaceVTable vtable = {&RecordingServer::onCall, nullptr, nullptr, {}};
            // Registered before the name is requested, so that a client which sees the name taken
            // also finds the object there.
            g_dbus_connection_register_object(bus, "/org/freedesktop/Notifications", node->interfaces[0], &vtable, this,
                                              nullptr, nullptr);
            GVariant* reply = g_dbus_connection_call_sync(
                bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
                g_variant_new("(su)", "org.freedesktop.Notifications", 4u), G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE,
                -1, nullptr, nullptr);
            if (reply) {
                guint32 result = 0;
                g_variant_get(reply, "(u)", &result);
                // A reply other than 1, like no reply at all, leaves the server unowned, and the
                // test stops at its owned() check.
                owned_ = result == 1;
                g_variant_unref(reply);
            }
            g_dbus_node_info_unref(node);
        }
        {
            std::lock_guard lock(mutex_);
            // Set even when the connection or the name request failed; otherwise the constructor
            // would wait for ever.
            started_ = true;
        }
        ready_.notify_all();
        g_main_loop_run(loop_);
        if (bus) {
            g_dbus_connection_close_sync(bus, nullptr, nullptr);
            g_object_unref(bus);
        }
        g_main_loop_unref(loop_);
        g_main_context_pop_thread_default(context);
        g_main_context_unref(context);
    }

    static void onCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method, GVariant* params,
                       GDBusMethodInvocation* invocation, gpointer self) {
        auto* server = static_cast<RecordingServer*>(self);
        const std::string m = method;
        if (m == "Notify") {
            const gchar *app, *icon, *summary, *body;
            guint32 replaces;
            GVariant* actions;
            GVariant* hints;
            gint32 timeout;
            // The "&s" strings point into params and are not freed here, so Call copies them; the
            // "@" values are new references and are released below.
            g_variant_get(params, "(&su&s&s&s@as@a{sv}i)", &app, &replaces, &icon, &summary, &body, &actions, &hints,
                          &timeout);
            Call c{app, icon, summary, body, false};
            // A lookup with "b" writes a gboolean, which is wider than bool, so it can't go
            // straight into the field. Without the hint, suppressSound stays false.
            gboolean suppress = FALSE;
            if (g_variant_lookup(hints, "suppress-sound", "b", &suppress)) c.suppressSound = suppress;
            g_variant_unref(actions);
            g_variant_unref(hints);
            guint32 id = 0;
            {
                std::lock_guard lock(server->mutex_);
                server->calls_.push_back(c);
                // Taken after the push, so the first notification gets id 1, the second 2, and
                // zero is never handed out.
                id = static_cast<guint32>(server->calls_.size());
            }
            g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", id));
        } else if (m == "GetCapabilities") {
            // The "^as" format reads strings up to a null pointer, so the closing nullptr is
            // required.
            const gchar* caps[] = {"body", nullptr};
            g_dbus_method_invocation_return_value(invocation, g_variant_new("(^as)", caps));
        } else if (m == "GetServerInformation") {
            g_dbus_method_invocation_return_value(invocation, g_variant_new("(ssss)", "recorder", "test", "1", "1.2"));
        } else {
            // CloseNotification has no out arguments, but the caller still gets an empty reply.
            g_dbus_method_invocation_return_value(invocation, nullptr);
        }
    }

    mutable std::mutex mutex_;
    std::condition_variable ready_;
    bool started_ = false;
    bool owned_ = false;
    std::vector<Call> calls_;
    GMainLoop* loop_ = nullptr;
    std::thread thread_;
};

store::RepeatingNotification note(int repeat) {
    store::RepeatingNotification n;
    n.id = 1;
    // No delay, so the first showing is due at once and the next one follows after repeatSeconds.
    n.delaySeconds = 0;
    n.repeatSeconds = repeat;
    n.title = "Ramp Rider";
    n.message = "New ramps are waiting";
    n.largeIcon = "notify_icon_big";
    return n;
}

// Polls every 20 ms, so pred must bear being called many times. The last call after the deadline
// catches a condition that came true during the final sleep.
template <class Pred>
bool within(std::chrono::seconds limit, Pred pred) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (pred()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return pred();
}

// Runs first, while nobody owns the name on the bus.
TEST(DesktopNotifications, WithoutAServiceLogsOnceAndShowsNothing) {
    ASSERT_NE(std::getenv("DBUS_SESSION_BUS_ADDRESS"), nullptr) << "run under dbus-run-session";
    Log log;
    log.setEcho(false);
    log.startCapture();
    store::DesktopNotifications service(log, "Ramp Rider");
    service.scheduleRepeating(note(1));
    ASSERT_TRUE(within(std::chrono::seconds(10), [&] { return !log.captured().empty(); }));
    // rfind from position 0 matches only at the start, so this is a prefix test; the reason in the
    // brackets is left open.
    EXPECT_EQ(log.captured().front().rfind("No notification service: notification 1 (\"Ramp Rider\") is not shown (", 0), 0u)
        << log.captured().front();
    // Longer than the one-second repeat, so a second attempt falls due and the count below shows
    // that it added no line.
    std::this_thread::sleep_for(std::chrono::milliseconds(1300));  // a repeat
    EXPECT_EQ(log.captured().size(), 1u);
    EXPECT_EQ(service.shownCount(), 0);
}

TEST(DesktopNotifications, TheScheduleReachesTheNotificationServiceAndRepeats) {
    RecordingServer server;
    ASSERT_TRUE(server.owned());
    Log log;
    log.setEcho(false);
    log.startCapture();
    store::DesktopNotifications service(log, "Ramp Rider");
    service.scheduleRepeating(note(1));
    // With no delay and a repeat of one second, the second call is due after about a second, well
    // inside the limit.
    ASSERT_TRUE(within(std::chrono::seconds(10), [&] { return server.calls().size() >= 2; }));
    const Call c = server.calls().front();
    EXPECT_EQ(c.app, "Ramp Rider");
    EXPECT_EQ(c.summary, "Ramp Rider");
    EXPECT_EQ(c.body, "New ramps are waiting");
    EXPECT_EQ(c.icon, "notify_icon_big");
    EXPECT_FALSE(c.suppressSound);
    EXPECT_TRUE(log.captured().empty());
}

} // namespace
} // namespace rr::test
