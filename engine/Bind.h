#pragma once
// A callback bound to a component: it calls the component while it lives and does nothing once it is
// destroyed, so the button, tween or service holding it never has to ask whether its target is still there.
//
//   button.onClick = engine::bindTo(menu, &PanelMain::OnClick);             // the clicked object handed on
//   retry.onClick = engine::bindTo(panel, &WinPanel::OnRetryEventHandler);  // arguments it takes none of dropped
//   close = engine::bindTo(page, [](GameObject& p) { p.setActive(false); });
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/Ref.h"

namespace engine {

template <class C, class Call>
class Bound {
public:
    Bound(C& target, Call call) : target_(&target), call_(std::move(call)) {}

    template <class... Args>
        requires std::is_invocable_v<const Call&, C&, Args...>
    void operator()(Args&&... args) const {
        if (C* c = target_.get()) std::invoke(call_, *c, std::forward<Args>(args)...);
    }
    template <class... Args>
        requires(sizeof...(Args) > 0 && !std::is_invocable_v<const Call&, C&, Args...> && std::is_invocable_v<const Call&, C&>)
    void operator()(Args&&...) const {
        if (C* c = target_.get()) std::invoke(call_, *c);
    }

private:
    Ref<C> target_;
    Call call_;
};

template <class C, class Call>
Bound<C, Call> bindTo(C& target, Call call) {
    return Bound<C, Call>(target, std::move(call));
}

}  // namespace engine
