/*
 * Puts a newly created daily task page into the layout's holder element; without that element no
 * page is made and the form still opens.
 */
#include "Classes/features/missions/UIFormDailyTask.h"

#include "Classes/features/missions/DailyTaskNode.h"

namespace zorm {

bool UIFormDailyTask::init() {
    if (!UICustomBase::init())
        return false;
    if (zq::UIBase* holder = element(kHolder))
        if ((page_ = DailyTaskNode::create()))
            holder->addChild(page_);
    return true;
}

} // namespace zorm
