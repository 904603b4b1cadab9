Imports System.Text

' Calls into the operating system.
Friend Module NativeMethods
    Declare Sub Beep Lib "kernel32" Alias "MessageBeep" (ByVal kind As Integer)
    Declare Ansi Function GetTickCount Lib "kernel32" () As Long
    Declare Unicode Function GetName Lib "user32" Alias "GetNameW" (ByVal buffer As StringBuilder, ByRef size As Integer) As Integer
    Declare Auto Sub Hidden Lib "user32" () ''+noeng

    Public Sub Main()
        Dim total = 0
        For i As Integer = 1 To 10
            total += i
        Next
        REM a remark line
        Console.WriteLine(total)
    End Sub
End Module

Public NotInheritable Class Registry(Of K As IComparable, V)
    Inherits System.Collections.Generic.Dictionary(Of K, V)
    Implements IDisposable, ICloneable

    Private Class Entry
        Public Key As K
        Public Value As V

        Private Structure Slot
            Dim index As Integer
        End Structure
    End Class

    Private Enum State
        Open
        Closed
    End Enum

    Public Sub Dispose() Implements IDisposable.Dispose
    End Sub

    Public Function Clone() As Object Implements ICloneable.Clone
        Return Me
    End Function

    Default Public Property Item(ByVal key As K) As V
        Get
            Return MyBase.Item(key)
        End Get
        Set(ByVal value As V)
            MyBase.Item(key) = value
        End Set
    End Property

    Public Shared Operator -(ByVal r As Registry(Of K, V), ByVal count As Integer) As Registry(Of K, V)
        Return r
    End Operator
End Class
