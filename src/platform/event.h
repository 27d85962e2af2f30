#pragma once
// Events: an ordered list of handlers that raising calls synchronously, in subscription order.

#include <functional>
#include <utility>
#include <vector>

namespace el {

/// An event with arguments `Args`. Subscribing returns a token that unsubscribes again; raising an
/// event without handlers does nothing. A handler may unsubscribe itself or others while the event
/// is being raised; handlers added during a raise are first called by the next raise.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = int;

    Token Subscribe(Handler handler) {
        Token token = _next++;
        _handlers.push_back({token, std::move(handler)});
        return token;
    }

    void Unsubscribe(Token token) {
        for (auto& entry : _handlers)
            if (entry.token == token)
                entry.handler = nullptr;
        std::erase_if(_handlers, [&](const Entry& e) { return !e.handler && _raising == 0; });
    }

    bool HasSubscribers() const {
        for (auto& entry : _handlers)
            if (entry.handler)
                return true;
        return false;
    }

    void Raise(Args... args) {
        ++_raising;
        size_t count = _handlers.size();
        for (size_t i = 0; i < count; ++i) {
            Handler handler = _handlers[i].handler;  // a copy: the handler may unsubscribe itself
            if (handler)
                handler(args...);
        }
        if (--_raising == 0)
            std::erase_if(_handlers, [](const Entry& e) { return !e.handler; });
    }

private:
    struct Entry {
        Token token;
        Handler handler;
    };
    std::vector<Entry> _handlers;
    Token _next = 1;
    int _raising = 0;
};

}  // namespace el
