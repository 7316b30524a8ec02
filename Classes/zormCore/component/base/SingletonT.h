#pragma once
// The base of every service: one instance per process, built the first time it is asked for and destroyed at exit.
//
//     class MailBox : public zq::SingletonT<MailBox> { friend class zq::SingletonT<MailBox>; ... };
//     MailBox::getInstance().open();
//
// A function-local static is built once even when two threads race for it; services are still used from the main
// thread only.

namespace zq {

template <class T>
class SingletonT {
public:
    SingletonT(const SingletonT&) = delete;
    SingletonT& operator=(const SingletonT&) = delete;

    static T& getInstance() {
        static T instance;
        return instance;
    }

protected:
    SingletonT() = default;
    ~SingletonT() = default;
};

} // namespace zq
