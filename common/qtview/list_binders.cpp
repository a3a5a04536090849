// SPDX-License-Identifier: GPL-3.0-or-later
// Binders of the controls that hold other things: frames and tab strips, list boxes,
// combo boxes and picture boxes.
#include <QComboBox>
#include <QListWidget>

#include "common/qtview/binder_kinds.h"
#include "common/qtview/qimage_canvas.h"
#include "common/qtview/qt_convert.h"
#include "common/qtview/view_widgets.h"

namespace common::qtview {

namespace {

// Ties Qt widgets to the model's frames, tab strips, list boxes, combo boxes and picture boxes, in
// both directions. A user's choice arrives as a signal, is written into the model and then raises
// the model's handler through the host. sync() carries the model back into the widget and mostly
// changes just what differs, so repeated calls leave the user's view alone. Within it, contents
// are loaded before the selection or index that refers to them.
QStringList to_qlist(const std::vector<std::string>& items) {
  QStringList list;
  list.reserve(static_cast<qsizetype>(items.size()));
  for (const std::string& s : items) list << to_qstring(s);
  return list;
}

// ---- frame, or a strip of tabs ----

class FrameBinder : public Binder {
 public:
  // tab_captions decides here, for the binder's whole life, between a group box and a tab strip:
  // exactly one of box_ and tabs_ is set, and sync() relies on that.
  FrameBinder(BinderHost& host, Frame& frame, QWidget* parent)
      : Binder(host, frame), frame_(frame) {
    ShapePainter paint = [this](QPainter& p) { host_.paint_shapes(p, &frame_); };
    if (frame.tab_captions.empty()) {
      auto* box = new FrameBox(parent);
      box->paint_shapes = paint;
      box->clicks.on_click = [this] { host_.run_handler(frame_.on_click); };
      box->clicks.on_dbl_click = [this] { host_.run_handler(frame_.on_dbl_click); };
      box_ = box;
      w_ = box;
    } else {
      tabs_ = new TabFrame(parent);
      tabs_->paint_shapes = paint;
      QObject::connect(tabs_->tab_bar(), &QTabBar::currentChanged, tabs_, [this](int index) {
        // setCurrentIndex() and the removal of tabs can emit this signal too, so a change made
        // during a sync must not count as the user's.
        if (host_.syncing()) return;
        frame_.tab = index;
        host_.run_handler(frame_.on_click);
      });
      w_ = tabs_;
    }
    w_->setObjectName(to_qstring(frame.name));
  }
  QWidget* widget() const override { return w_; }
  void sync() override {
    sync_common();
    sync_colors(QPalette::Window, QPalette::WindowText, true);
    if (box_ != nullptr) {
      QString text = to_qstring(frame_.caption);
      if (box_->title() != text) box_->setTitle(text);
      return;
    }
    QTabBar* bar = tabs_->tab_bar();
    bool rebuilt = false;
    if (bar->count() != static_cast<int>(frame_.tab_captions.size())) {
      while (bar->count() > 0) bar->removeTab(0);
      for (const std::string& caption : frame_.tab_captions) bar->addTab(to_qstring(caption));
      rebuilt = true;
    }
    for (int i = 0; i < bar->count(); ++i) {
      QString text = to_qstring(frame_.tab_captions[static_cast<std::size_t>(i)]);
      if (bar->tabText(i) != text) bar->setTabText(i, text);
    }
    // Adding tabs to an empty bar selects the first, so the model's tab is set last: with three
    // captions and tab 2, a rebuild leaves the bar at 0 and this moves it to 2.
    if (bar->currentIndex() != frame_.tab || rebuilt) bar->setCurrentIndex(frame_.tab);
  }

 private:
  Frame& frame_;
  QWidget* w_ = nullptr;
  FrameBox* box_ = nullptr;
  TabFrame* tabs_ = nullptr;
};

// ---- list box ----

class ListBinder : public Binder {
 public:
  ListBinder(BinderHost& host, ListBox& list, QWidget* parent)
      : Binder(host, list), list_(list), w_(new QListWidget(parent)) {
    w_->setObjectName(to_qstring(list.name));
    w_->setUniformItemSizes(true);
    QObject::connect(w_, &QListWidget::itemSelectionChanged, w_, [this] {
      if (!host_.syncing()) user_selected();
    });
    QObject::connect(w_, &QListWidget::itemDoubleClicked, w_, [this](QListWidgetItem*) {
      if (!host_.syncing()) host_.run_handler(list_.on_dbl_click);
    });
  }
  QWidget* widget() const override { return w_; }
  void sync() override {
    sync_common();
    sync_colors(QPalette::Base, QPalette::Text, true);
    QAbstractItemView::SelectionMode mode = QAbstractItemView::SingleSelection;
    if (list_.multi_select == MultiSelect::simple) mode = QAbstractItemView::MultiSelection;
    if (list_.multi_select == MultiSelect::extended) mode = QAbstractItemView::ExtendedSelection;
    if (w_->selectionMode() != mode) w_->setSelectionMode(mode);
    // Reloading drops the widget's selection, so it happens only when the texts differ from the
    // last load. Resetting scrolled_to_ lets an unchanged scroll_to apply again to the new rows.
    if (items_ != list_.items) {
      w_->clear();
      w_->addItems(to_qlist(list_.items));
      items_ = list_.items;
      scrolled_to_ = -1;
    }
    // A value is applied once, so the user's own scrolling survives: after 40 has been applied,
    // further syncs with 40 leave the view alone unless the items were reloaded.
    if (list_.scroll_to >= 0 && list_.scroll_to < w_->count() && list_.scroll_to != scrolled_to_) {
      w_->scrollToItem(w_->item(list_.scroll_to));
      scrolled_to_ = list_.scroll_to;
    }
    list_.selected.resize(list_.items.size(), false);
    for (int i = 0; i < w_->count(); ++i) {
      // Without multi-select, the row at list_index is selected even if its own flag is unset.
      bool want = list_.selected[static_cast<std::size_t>(i)] ||
                  (list_.multi_select == MultiSelect::none && i == list_.list_index);
      if (w_->item(i)->isSelected() != want) w_->item(i)->setSelected(want);
    }
    int index = list_.list_index < w_->count() ? list_.list_index : -1;
    if (w_->currentRow() != index) {
      // NoUpdate moves the current row without touching the selection just set above.
      w_->setCurrentRow(index, QItemSelectionModel::NoUpdate);
      if (index >= 0) w_->scrollToItem(w_->item(index));
    }
  }

 private:
  void user_selected() {
    list_.selected.assign(list_.items.size(), false);
    // The widget may still hold the rows of the last sync, so the loop stops at the shorter of the
    // two lists; items past that stay unselected.
    for (int i = 0; i < w_->count() && i < list_.list_count(); ++i) {
      list_.selected[static_cast<std::size_t>(i)] = w_->item(i)->isSelected();
    }
    list_.list_index = w_->currentRow();
    host_.run_handler(list_.on_click);
  }

  ListBox& list_;
  QListWidget* w_;
  std::vector<std::string> items_;
  int scrolled_to_ = -1;
};

// ---- combo box (list style) ----

class ComboBinder : public Binder {
 public:
  ComboBinder(BinderHost& host, ComboBox& combo, QWidget* parent)
      : Binder(host, combo), combo_(combo), w_(new QComboBox(parent)) {
    w_->setObjectName(to_qstring(combo.name));
    w_->setMaxVisibleItems(16);
    // activated comes only from the user's choice, also when the same entry is picked again, so a
    // repeat still raises Click.
    QObject::connect(w_, &QComboBox::activated, w_, [this](int index) {
      if (host_.syncing() || index < 0 || index >= combo_.list_count()) return;
      combo_.list_index = index;
      combo_.text = combo_.items[static_cast<std::size_t>(index)];
      host_.run_handler(combo_.on_click);
    });
  }
  QWidget* widget() const override { return w_; }
  void sync() override {
    sync_common();
    sync_colors(QPalette::Base, QPalette::Text, false);
    if (items_ != combo_.items) {
      w_->clear();
      w_->addItems(to_qlist(combo_.items));
      items_ = combo_.items;
    }
    // Filling an empty combo box selects its first entry, so the index is set after the reload. A
    // list_index of 5 with three entries becomes -1, which shows none.
    int index = combo_.list_index < w_->count() ? combo_.list_index : -1;
    if (w_->currentIndex() != index) w_->setCurrentIndex(index);
  }

 private:
  ComboBox& combo_;
  QComboBox* w_;
  std::vector<std::string> items_;
};

// ---- picture box ----

class PictureBinder : public Binder {
 public:
  PictureBinder(BinderHost& host, PictureBox& picture, QWidget* parent)
      : Binder(host, picture), picture_(picture), w_(new PictureWidget(parent)) {
    w_->setObjectName(to_qstring(picture.name));
    w_->canvas = [this] { return dynamic_cast<QImageCanvas*>(picture_.canvas.get()); };
    w_->clicks.on_click = [this] { host_.run_handler(picture_.on_click); };
    w_->clicks.on_dbl_click = [this] { host_.run_handler(picture_.on_dbl_click); };
  }
  QWidget* widget() const override { return w_; }
  void sync() override {
    sync_common();
    sync_colors(QPalette::Window, QPalette::WindowText, true);
    int shape = picture_.border ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame;
    if (w_->frameStyle() != shape) {
      w_->setFrameStyle(shape);
      w_->setLineWidth(2);
    }
    // The border must be set by now, because contentsRect() leaves it out: a bordered widget 104
    // pixels wide gives a canvas 100 wide. Resizing to other dimensions wipes the picture, so it
    // is done when the canvas object changes, not at each sync.
    auto* canvas = dynamic_cast<QImageCanvas*>(picture_.canvas.get());
    if (canvas != canvas_) {
      // The picture fills the area inside the border, as the program's coordinates expect.
      if (canvas != nullptr)
        canvas->resize(w_->contentsRect().width(), w_->contentsRect().height());
      canvas_ = canvas;
      // The new canvas may have the same count as the old one; this extreme value makes the check
      // below see a difference and repaint.
      generation_ = ~std::uint64_t{0};
    }
    if (canvas_ != nullptr && canvas_->generation() != generation_) {
      generation_ = canvas_->generation();
      w_->picture_changed();
    }
  }

 private:
  PictureBox& picture_;
  PictureWidget* w_;
  QImageCanvas* canvas_ = nullptr;
  std::uint64_t generation_ = 0;
};

}  // namespace

// The binder keeps references to the host and the control, so both must outlive it; the widget
// belongs to its Qt parent.
std::unique_ptr<Binder> make_frame_binder(BinderHost& host, Frame& frame, QWidget* parent) {
  return std::make_unique<FrameBinder>(host, frame, parent);
}
std::unique_ptr<Binder> make_list_binder(BinderHost& host, ListBox& list, QWidget* parent) {
  return std::make_unique<ListBinder>(host, list, parent);
}
std::unique_ptr<Binder> make_combo_binder(BinderHost& host, ComboBox& combo, QWidget* parent) {
  return std::make_unique<ComboBinder>(host, combo, parent);
}
std::unique_ptr<Binder> make_picture_binder(BinderHost& host, PictureBox& picture,
                                            QWidget* parent) {
  return std::make_unique<PictureBinder>(host, picture, parent);
}

}  // namespace common::qtview
