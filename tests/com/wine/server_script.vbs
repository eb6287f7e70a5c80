' The registered Qelvra10.dll from a script of the platform's script host: both classes by
' ProgID, by-reference arguments, errors read through Err. Quits with the number of the first
' check that failed, 0 when all pass (and says "passed" last).
Option Explicit

Const WM_COMMAND = &H111

Class Client
  Public MsgResponse
  Public Function WindowProc(hwnd, iMsg, wParam, lParam)
    WindowProc = 0
  End Function
End Class

Dim m, g, n, major, minor, revision, c
Set m = CreateObject("Qelvra10.VurIdav")
n = m.AddItem("&File", "file")
If n <> 1 Then WScript.Quit 10
If m.Caption("file") <> "&File" Then WScript.Quit 11
major = 0 : minor = 0 : revision = 0
m.GetVersion major, minor, revision
If major <> 1 Or minor <> 0 Or revision <> 49 Then WScript.Quit 12

On Error Resume Next
n = m.MenuIndex("nokey")
If Err.Number <> 9 Then WScript.Quit 20
If Err.Source <> "Qelvra10.cVurIdav" Then WScript.Quit 21
If Err.Description <> "Subscript out of range" Then WScript.Quit 22
Err.Clear

Set g = CreateObject("Qelvra10.GSubclass")
Set c = New Client
g.AttachMessage c, 0, WM_COMMAND
If Err.Number <> &H8004331B Then WScript.Quit 30
If Err.Description <> "Invalid window" Then WScript.Quit 31
If Err.Source <> "Qelvra10.WindowProc" Then WScript.Quit 32
Err.Clear
n = g.CurrentMessage
If Err.Number <> 0 Then WScript.Quit 33
On Error GoTo 0
WScript.Echo "passed"
WScript.Quit 0
