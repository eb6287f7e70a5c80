' Both classes of the registered Qelvra10.dll created by ProgID and used: the script host's own
' architecture finds its server. Quits with 0 when they work,
' saying "passed" last.
Set m = CreateObject("Qelvra10.VurIdav")
If m.AddItem("&File", "file") <> 1 Then WScript.Quit 1
Set g = CreateObject("Qelvra10.GSubclass")
If g.CurrentMessage <> 0 Then WScript.Quit 2
WScript.Echo "passed"
WScript.Quit 0
