#include "gif/model/editing/comments.h"

#include <memory>
#include <sstream>

#include "gif/base/gif_exception.h"
#include "gif/base/messages.h"
#include "gif/model/comment_extension.h"
#include "gif/model/document.h"

namespace gifimage {

void AddComment(TGIFDocument& document, const std::string& text) {
    if (document.Frames().ItemCount() == 0)
        RaiseGIFError(messages::sNoFrameForComment);
    TGIFFrame& first = *document.Frames().FrameAt(0);
    auto comment = std::make_unique<TGIFCommentExtension>(&first);
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        comment->Lines().Add(line);
    first.Extensions().Append(std::move(comment));
    document.Changed(&document);
}

void StripComments(TGIFDocument& document) {
    for (int i = 0; i < document.Frames().ItemCount(); ++i)
        document.Frames().FrameAt(i)->Extensions().FreeWhere([](const TGIFItem& item) {
            return dynamic_cast<const TGIFCommentExtension*>(&item) != nullptr;
        });
    document.Changed(&document);
}

} // namespace gifimage
