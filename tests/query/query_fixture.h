// The model fixture with a small menu tree on the form's bar: two drop-downs, a nested submenu
// two levels down, a separator, and one entry inserted out of table order.
//
//   bar:    &File (1)                          &Edit (2)
//   &File:  &New, &Open, -, &Close, E&xit      &Edit: &Copy, &Paste
//   &Open:  &Recent
//   &Recent: a.txt
//
// Rows, in table order: file, new, open, edit, recent, sep, exit, copy, atxt, close (inserted
// before exit), paste.
#pragma once

#include <string>

#include "tests/model/model_fixture.h"

namespace qelvra::test {

class QueryTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    file = control.AddItem(u"&File", u"file");
    newItem = control.AddItem(u"&New", u"new", u"", 0, file);
    open = control.AddItem(u"&Open", u"open", u"", 0, file);
    edit = control.AddItem(u"&Edit", u"edit");
    recent = control.AddItem(u"&Recent", u"recent", u"", 0, open);
    sep = control.AddItem(u"-", u"sep", u"", 0, file);
    exit = control.AddItem(u"E&xit", u"exit", u"", 0, file);
    copy = control.AddItem(u"&Copy", u"copy", u"", 0, edit);
    atxt = control.AddItem(u"a.txt", u"atxt", u"", 0, recent);
    close = control.InsertItem(u"&Close", u"exit", u"close");
    paste = control.AddItem(u"&Paste", u"paste", u"", 0, edit);
    fileMenu = GetSubMenu(bar, 0);
    editMenu = GetSubMenu(bar, 1);
  }

  Long file = 0, newItem = 0, open = 0, edit = 0, recent = 0, sep = 0, exit = 0, copy = 0, atxt = 0,
       close = 0, paste = 0;
  HMENU fileMenu = 0, editMenu = 0;
};

}  // namespace qelvra::test
